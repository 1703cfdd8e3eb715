-- Field-based label layouts: each record is an output line (in ORDEM), FIXO = 1 giving its
-- fields fixed widths (TAMANHO). A field's TIPO is "V" (a column of the layout's SQL named
-- by CONTEUDO), "U" (such a column holding UTF-16 text as hexadecimal digits) or anything
-- else (CONTEUDO is constant text); FORMATO is an Oracle number or date format;
-- ELIMINA_ESPACO_VAZIO = 1 trims the value instead of padding it.
CREATE TABLE VESKA_VEN.LAYOUT_EXP_REGISTRO (
    ID_LAYOUT_EXP_REGISTRO NUMBER(10) NOT NULL PRIMARY KEY,
    ID_LAYOUT_EXP          NUMBER(10) NOT NULL,
    ORDEM                  NUMBER(5),
    FIXO                   NUMBER(1)
);
CREATE INDEX VESKA_VEN.LAYOUT_EXP_REGISTRO_LAYOUT ON VESKA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP);

CREATE TABLE VESKA_VEN.LAYOUT_EXP_CAMPO (
    ID_LAYOUT_EXP_CAMPO    NUMBER(10) NOT NULL PRIMARY KEY,
    ID_LAYOUT_EXP_REGISTRO NUMBER(10) NOT NULL,
    ORDEM                  NUMBER(5),
    TIPO                   VARCHAR2(1),
    FORMATO                VARCHAR2(100),
    TAMANHO                NUMBER(5),
    CONTEUDO               VARCHAR2(4000),
    NOME                   VARCHAR2(100),
    ELIMINA_ESPACO_VAZIO   NUMBER(1)
);
CREATE INDEX VESKA_VEN.LAYOUT_EXP_CAMPO_REGISTRO ON VESKA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_REGISTRO);
