-- Sales orders; a sales order may name the slaughter destination it is produced for.
CREATE TABLE VESKA_VEN.ORDEM_VENDA (
    ID_ORDEM_VENDA   NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA   NUMBER(10),
    ID_DESTINO_ABATE NUMBER(10)
);
