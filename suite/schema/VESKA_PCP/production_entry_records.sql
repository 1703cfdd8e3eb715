-- What goes with a production entry: second copies of its label, its cancellation, the
-- stock movements of reprocessed entries, shelf slots, internal labels read into the box,
-- the automated-production log and the slaughter lots its pieces come from.
CREATE TABLE VESKA_PCP.SEGUNDA_VIA (
    ID_LOTE_ENTRADA       NUMBER(15),
    ID_MOTIVO_SEGUNDA_VIA NUMBER(10),
    ESTACAO               VARCHAR2(100)
);

-- Written by the delete rule of VESKA_PCP.LOTE_ENTRADA while a label's production is being
-- cancelled (package VESKA_PCP.PKG_LOTE_ENTRADA), with the reason given for it.
CREATE TABLE VESKA_PCP.LOTE_ENTRADA_CANCELADO (
    ID_LOTE_ENTRADA    NUMBER(15) NOT NULL,
    NUMERO_CAIXA       VARCHAR2(30),
    SEQUENCIAL_PRODUTO NUMBER(10),
    PESO               NUMBER(15, 3),
    MOTIVO             VARCHAR2(4000),
    USUARIO            VARCHAR2(30),
    DATA_CANCELAMENTO  DATE
);

-- Stock movements of production entries; ENTRADA_SAIDA 'S' takes the box out of stock.
CREATE TABLE VESKA_PCP.CONTA_CORRENTE_LOTE (
    ID_CONTA_CORRENTE_LOTE NUMBER(15) NOT NULL PRIMARY KEY,
    ID_LOTE_ENTRADA        NUMBER(15),
    SEQUENCIAL_PRODUTO     NUMBER(10),
    CODIGO_ALMOXARIFADO    NUMBER(10),
    NUMERO_CAIXA           VARCHAR2(30),
    DATA_PRODUCAO          DATE,
    PESO                   NUMBER(15, 3),
    ID_DOCUMENTO           NUMBER(15),
    TIPO_MOVIMENTO         NUMBER(10),
    ESPECIE_MOVIMENTO      VARCHAR2(10),
    ENTRADA_SAIDA          VARCHAR2(1),
    DATA_CRIACAO           DATE
);
CREATE INDEX VESKA_PCP.CONTA_CORRENTE_LOTE_ENTRADA ON VESKA_PCP.CONTA_CORRENTE_LOTE (ID_LOTE_ENTRADA);
CREATE SEQUENCE VESKA_PCP.SQ_CONTA_CORRENTE_LOTE;

-- A shelf reserved for one product, or a loose shelf when SEQUENCIAL_PRODUTO is null.
CREATE TABLE VESKA_PCP.PRATELEIRA (
    ID_PRATELEIRA      NUMBER(10) NOT NULL PRIMARY KEY,
    NUMERO_PRATELEIRA  NUMBER(10),
    CORREDOR           NUMBER(10),
    SEQUENCIAL_PRODUTO NUMBER(10)
);

-- A slot of a shelf; ID_LOTE_ENTRADA is the box in it, null when the slot is free.
CREATE TABLE VESKA_PCP.ITEM_PRATELEIRA (
    ID_ITEM_PRATELEIRA NUMBER(15) NOT NULL PRIMARY KEY,
    ID_PRATELEIRA      NUMBER(10) NOT NULL,
    ORDEM              NUMBER(10) NOT NULL,
    ID_LOTE_ENTRADA    NUMBER(15)
);
CREATE INDEX VESKA_PCP.ITEM_PRATELEIRA_LOTE ON VESKA_PCP.ITEM_PRATELEIRA (ID_LOTE_ENTRADA);

-- Internal labels, read into a box at the station; ID_LOTE_ENTRADA is that box's entry.
CREATE TABLE VESKA_PCP.ETIQUETA_INTERNA (
    ID_ETIQUETA_INTERNA NUMBER(15) NOT NULL PRIMARY KEY,
    CODIGO_BARRA        VARCHAR2(30),
    SEQUENCIAL_PRODUTO  NUMBER(10),
    PESO                NUMBER(15, 3),
    ID_LOTE_ENTRADA     NUMBER(15)
);

-- One row per box handled or refused on an automated line.
CREATE TABLE VESKA_PCP.PRODUCAO_AUTOMATICA (
    ID_PRODUCAO_AUTOMATICA NUMBER(15) NOT NULL PRIMARY KEY,
    ID_LINHA_PRODUCAO      NUMBER(10),
    ID_PRE_ETIQUETA        NUMBER(15),
    ID_LOTE_ENTRADA        NUMBER(15),
    DATA_PRODUCAO          DATE,
    DATA_CRIACAO           DATE,
    USUARIO_CRIACAO        VARCHAR2(30),
    STRING_PLC             VARCHAR2(200),
    MENSAGEM_ERRO          VARCHAR2(4000),
    ID_TABELA_PCP          NUMBER(10),
    -- 1 for the automated line's own records; the label engine writes 0.
    ORIGEM_AUTOMATICA      NUMBER(1) DEFAULT 1
);
CREATE SEQUENCE VESKA_PCP.SQ_PRODUCAO_AUTOMATICA;

-- The pieces of a box that come from each slaughter lot.
CREATE TABLE VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE (
    ID_LOTE_ENTRADA_LOTE_ABATE NUMBER(15) NOT NULL PRIMARY KEY,
    ID_LOTE_ENTRADA            NUMBER(15) NOT NULL,
    ID_LOTE_ABATE              NUMBER(15) NOT NULL,
    QUANTIDADE_PECA            NUMBER(10)
);
CREATE SEQUENCE VESKA_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE;
