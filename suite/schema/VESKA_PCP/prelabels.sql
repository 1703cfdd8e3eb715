-- Pre-labels: one row per box marked before it reaches an automated line. The pre-label
-- windows write it; the line completes it when the box passes (weight, separation lot,
-- sample). ID_ALFA is the 7-character alphanumeric id of lines that print one.
CREATE TABLE VESKA_PCP.PRE_ETIQUETA (
    ID_PRE_ETIQUETA        NUMBER(15) NOT NULL PRIMARY KEY,
    USUARIO_CRIACAO        VARCHAR2(30),
    DATA_CRIACAO           DATE,
    SEQUENCIAL_PRODUTO     NUMBER(10),
    ID_FAMILIA_RENDIMENTO  NUMBER(10),
    ID_LINHA_PRODUCAO      NUMBER(10),
    PECAS                  NUMBER(10),
    QUANTIDADE_PECAS       NUMBER(10),
    ID_ALFA                VARCHAR2(7),
    ID_TABELA_PCP          NUMBER(10),
    PESO_LIQUIDO           NUMBER(15, 3),
    TARA                   NUMBER(15, 3),
    ID_LOTE_SEPARACAO      NUMBER(15),
    SEQUENCIA_ETIQUETA     NUMBER(10),
    ULTIMA_ETIQUETA_LOTE   NUMBER(1),
    AMOSTRA                VARCHAR2(1),
    AMOSTRA_AUTOMATICA     NUMBER(1),
    DATA_COLETA_AMOSTRA    DATE,
    USER_SEPARACAO_AMOSTRA VARCHAR2(30),
    DATA_SEPARACAO_AMOSTRA DATE
);
-- Above the demo plant's own pre-labels.
CREATE SEQUENCE VESKA_PCP.SQ_PRE_ETIQUETA START WITH 1000;
CREATE INDEX VESKA_PCP.PRE_ETIQUETA_LINHA ON VESKA_PCP.PRE_ETIQUETA (ID_LINHA_PRODUCAO, DATA_CRIACAO);

-- A product's pieces-per-box plan for a day: how many labels to print with each count.
CREATE TABLE VESKA_PCP.PRODUTO_PECAS (
    ID_PRODUTO_PECAS     NUMBER(15) NOT NULL PRIMARY KEY,
    SEQUENCIAL_PRODUTO   NUMBER(10) NOT NULL,
    QUANTIDADE_PECAS     NUMBER(10),
    QUANTIDADE_ETIQUETAS NUMBER(10),
    DATA_PROGRAMACAO     DATE
);
CREATE SEQUENCE VESKA_PCP.SQ_PRODUTO_PECAS;

