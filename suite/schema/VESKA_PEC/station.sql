-- Slaughter parameters of a company that the label station reads.
CREATE TABLE VESKA_PEC.PARAMETROS (
    CODIGO_EMPRESA NUMBER(10) NOT NULL PRIMARY KEY,
    HABILITADO_UE  NUMBER(1)
);
