-- Label layouts. A template layout (NOVO_LAYOUT = 1) holds ZPL for each printer resolution
-- with <<COLUMN>> markers filled from the rows of SQL; any other layout is described by
-- its records and fields (VESKA_VEN/layouts.sql). ATIVO = 0 retires a field-based layout.
CREATE TABLE VESKA_VEN.LAYOUT_EXP (
    ID_LAYOUT_EXP          NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO              VARCHAR2(100),
    PREFIXO                VARCHAR2(20),
    EXTENSAO               VARCHAR2(10),
    TIPO                   VARCHAR2(1),
    ID_IDIOMA              NUMBER(10),
    SQL                    VARCHAR2(4000),
    ATIVO                  NUMBER(1),
    NOVO_LAYOUT            NUMBER(1),
    LAYOUT_ETIQUETA        CLOB,
    LAYOUT_ETIQUETA_300dpi CLOB,
    LAYOUT_ETIQUETA_600dpi CLOB,
    DATA_UTILIZACAO        DATE
);
