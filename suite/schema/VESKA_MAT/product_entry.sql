-- Blocks and releases of a material; the latest row decides ('B' blocked).
CREATE TABLE VESKA_MAT.HISTORICO_BLOQUEIO_MATERIAL (
    ID_HISTORICO_BLOQUEIO_MATERIAL NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_MATERIAL                NUMBER(10) NOT NULL,
    TIPO                           VARCHAR2(1)
);
