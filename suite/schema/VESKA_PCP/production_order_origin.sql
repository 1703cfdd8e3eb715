-- The production orders behind a station order: the slaughter lots and the receiving they
-- work from (ID_RECEPCAO_PRODUTO, and the traced item ID_RECEPCAO_ITEM_RASTREADO when set).
CREATE TABLE VESKA_PCP.ORDEM_PRODUCAO (
    ID_ORDEM_PRODUCAO          NUMBER(15) NOT NULL PRIMARY KEY,
    ID_TABELA_PCP              NUMBER(10) NOT NULL,
    ID_RECEPCAO_PRODUTO        NUMBER(15),
    ID_RECEPCAO_ITEM_RASTREADO NUMBER(15)
);
