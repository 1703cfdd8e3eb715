-- Reversals and second copies of production labels: their reasons, the reversals waiting
-- for approval, the manufacturing-process records of a box, and the barcode layouts that
-- say where the box number lies in a label's barcode.
CREATE TABLE VESKA_PCP.MOTIVO_ESTORNO_PRODUCAO (
    ID_MOTIVO_ESTORNO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO         VARCHAR2(100)
);

CREATE TABLE VESKA_PCP.MOTIVO_SEGUNDA_VIA (
    ID_MOTIVO_SEGUNDA_VIA NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO             VARCHAR2(100)
);

-- A reversal asked for while the suite's production workflow is off: it waits here for
-- approval (VESKA_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA).
CREATE TABLE VESKA_PCP.SOLICITACAO_ESTORNO (
    ID_LOTE_ENTRADA   NUMBER(15) NOT NULL,
    ID_MOTIVO_ESTORNO NUMBER(10),
    USUARIO           VARCHAR2(30),
    DATA_SOLICITACAO  DATE
);

-- The manufacturing steps a box went through.
CREATE TABLE VESKA_PCP.PROCESSO_FABRICACAO (
    ID_PROCESSO_FABRICACAO NUMBER(15) NOT NULL PRIMARY KEY,
    ID_LOTE_ENTRADA        NUMBER(15) NOT NULL,
    ID_PROCESSO            NUMBER(10),
    DATA_PROCESSO          DATE
);

-- CAMPO_CHAVE: the length of the barcodes the layout reads.
CREATE TABLE VESKA_PCP.PARAMETRO_CODIGO_BARRAS (
    ID_PARAMETRO_CODIGO_BARRAS NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                  VARCHAR2(100),
    CAMPO_CHAVE                NUMBER(5)
);

-- One field of a barcode: COLUNA_RELACIONADA names it, POSICAO is its 1-based start.
CREATE TABLE VESKA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (
    ID_ITEM_PARAMETRO_CODIGO_BARRAS NUMBER(10) NOT NULL PRIMARY KEY,
    ID_PARAMETRO_CODIGO_BARRAS      NUMBER(10) NOT NULL,
    COLUNA_RELACIONADA              VARCHAR2(30),
    POSICAO                         NUMBER(5),
    QTD_DIGITOS                     NUMBER(5)
);
