-- The users allowed to produce under a production lot.
CREATE TABLE VESKA_PCP.PARAMETRO_LOTE_USUARIO (
    ID_PARAMETRO_LOTE NUMBER(10) NOT NULL,
    USUARIO           VARCHAR2(30) NOT NULL
);

-- Industrial containers a product may be weighed in, hung on rods.
CREATE TABLE VESKA_PCP.RECIPIENTE_INDUSTRIAL (
    ID_RECIPIENTE_INDUSTRIAL NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO                   VARCHAR2(10),
    DESCRICAO                VARCHAR2(100),
    PESO                     NUMBER(15, 3)
);
