-- The suite's financial schema: only the customers that contracts name.
CREATE TABLE VESKA_FIN.CLIENTE (
    CODIGO_CLIENTE NUMBER(10) NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL   VARCHAR2(100)
);
