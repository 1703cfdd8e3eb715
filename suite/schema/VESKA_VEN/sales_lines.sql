-- Sales lines of products; ORIGEM is the production origin of the line's products when they
-- are produced without an order ('P' deboning, 'E', 'M', 'I', 'T').
CREATE TABLE VESKA_VEN.LINHA (
    ID_LINHA  NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR2(100),
    ORIGEM    VARCHAR2(1)
);
