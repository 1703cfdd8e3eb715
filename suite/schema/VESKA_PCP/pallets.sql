-- Pallets of production: SITUACAO 'I' open, 'C' closed, 'E' discarded (an empty pallet given
-- up when the previous one was reopened); ORIGEM 'P' marks the pallets of production.
CREATE TABLE VESKA_PCP.PALLET (
    ID_PALLET             NUMBER(15) NOT NULL PRIMARY KEY,
    SEQUENCIAL_PRODUTO    NUMBER(10) NOT NULL,
    DATA_ABERTURA         DATE,
    USUARIO_ABERTURA      VARCHAR2(30),
    SITUACAO              VARCHAR2(1),
    CODIGO_ALMOXARIFADO   NUMBER(10),
    CODIGO_CLIENTE        NUMBER(10),
    ID_CAMARA             NUMBER(10),
    ID_ORDEM_VENDA        NUMBER(10),
    DESMONTAR_AUTOMATICO  NUMBER(1),
    ID_DESTINO_ABATE      NUMBER(10),
    TIPO                  VARCHAR2(1),
    TARA_PALLET           NUMBER(15, 3),
    TARA_RACK             NUMBER(15, 3),
    TARA_STRECH           NUMBER(15, 3),
    TARA_CANTONEIRA       NUMBER(15, 3),
    ID_ITEM_TABELA_PCP    NUMBER(10),
    ORIGEM                VARCHAR2(1),
    NOME_TERMINAL         VARCHAR2(100),
    -- where the warehouse placed the pallet (set by PKG_PALLET.ALOCAR_PALLET)
    ID_ENDERECO_ALMOXARIFADO NUMBER(10)
);
CREATE INDEX VESKA_PCP.PALLET_ITEM ON VESKA_PCP.PALLET (ID_ITEM_TABELA_PCP, SITUACAO);

CREATE SEQUENCE VESKA_PCP.SQ_PALLET;
