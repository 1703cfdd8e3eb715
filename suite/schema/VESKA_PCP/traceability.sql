-- Traceability: the groups whose production a product's composition draws on, and the
-- traced receiving items that production entries point to (LOTE_ENTRADA.ID_RASTREIO_ORIGEM).
CREATE TABLE VESKA_PCP.FAMILIA_COMPOSICAO_PRODUTO (
    ID_FAMILIA_COMPOSICAO_PRODUTO NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_PRODUTO            NUMBER(10) NOT NULL,
    ID_GRUPO                      NUMBER(10) NOT NULL
);

-- IGNORAR_RECEPCAO = 1 takes the item out of traceability.
CREATE TABLE VESKA_PCP.RECEPCAO_ITEM_RASTREADO (
    ID_RECEPCAO_ITEM_RASTREADO NUMBER(15) NOT NULL PRIMARY KEY,
    ID_RECEPCAO_PRODUTO        NUMBER(15) NOT NULL,
    SEQUENCIAL_PRODUTO         NUMBER(10) NOT NULL,
    IGNORAR_RECEPCAO           NUMBER(1)
);
