-- The slaughter lots registered as raw material of a production order.
CREATE TABLE VESKA_PCP.ORDEM_PRODUCAO_LOTE (
    ID_ORDEM_PRODUCAO NUMBER(15) NOT NULL,
    ID_LOTE_ABATE     NUMBER(10) NOT NULL
);
