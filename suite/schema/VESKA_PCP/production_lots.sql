-- The users allowed to produce under a production lot.
CREATE TABLE VESKA_PCP.PARAMETRO_LOTE_USUARIO (
    ID_PARAMETRO_LOTE NUMBER(10) NOT NULL,
    USUARIO           VARCHAR2(30) NOT NULL
);
