-- Packaging of products: its weight and the plastic wrap it may use.
CREATE TABLE VESKA_VEN.EMBALAGEM (
    ID_EMBALAGEM               NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                  VARCHAR2(100),
    PESO                       NUMBER(15, 3),
    UTILIZA_EMBALAGEM_PLASTICA NUMBER(1),
    PESO_EMBALAGEM_PLASTICA    NUMBER(15, 3)
);
