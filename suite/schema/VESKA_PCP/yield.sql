-- Yield control: a product's group belongs to a family, and the family names the raw
-- materials its yield is measured against. A product has a yield parameter when its
-- family lists a material that some product is made of.
CREATE TABLE VESKA_PCP.FAMILIA (
    ID_FAMILIA NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO  VARCHAR2(100)
);

CREATE TABLE VESKA_PCP.GRUPO (
    ID_GRUPO   NUMBER(10) NOT NULL PRIMARY KEY,
    ID_FAMILIA NUMBER(10),
    DESCRICAO  VARCHAR2(100)
);

CREATE TABLE VESKA_PCP.FAMILIA_MATERIA_PRIMA (
    ID_FAMILIA      NUMBER(10) NOT NULL,
    CODIGO_MATERIAL NUMBER(10) NOT NULL
);
