-- Slaughter: cattle purchase orders, slaughter lots, the slaughter register of each animal,
-- carcass and deboning weighings, and the slaughter destinations of sales orders.
CREATE TABLE VESKA_PEC.ORDEM_COMPRA_GADO (
    ID_ORDEM_COMPRA_GADO NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA       NUMBER(10),
    DATA_PROGRAMACAO     DATE
);

CREATE TABLE VESKA_PEC.LOTE_ABATE (
    ID_LOTE_ABATE        NUMBER(10) NOT NULL PRIMARY KEY,
    NUMERO_LOTE          NUMBER(10),
    SEQUENCIA            NUMBER(10),
    ID_ORDEM_COMPRA_GADO NUMBER(10),
    DATA_ABATE           DATE
);

-- One animal of a slaughter lot; RESULTADO is its inspection result ('EX', 'NR', ...).
-- CRACHA is the carcass badge; IMPRIMIU and SEGUNDA_VIA mark its printed classification label.
CREATE TABLE VESKA_PEC.REGISTRO_ABATE (
    ID_REGISTRO_ABATE   NUMBER(15) NOT NULL PRIMARY KEY,
    ID_LOTE_ABATE       NUMBER(10),
    SEQUENCIA           NUMBER(10),
    RESULTADO           VARCHAR2(2),
    CRACHA              VARCHAR2(20),
    DATA_ABATE          DATE,
    CODIGO_EMPRESA      NUMBER(10),
    IMPRIMIU            NUMBER(1),
    SEGUNDA_VIA         NUMBER(1),
    USUARIO_SEGUNDA_VIA VARCHAR2(30)
);

-- A carcass weighed on a line; it names its animal (ID_REGISTRO_ABATE) and the production
-- order item it was weighed for (ID_ITEM_TABELA_PCP).
CREATE TABLE VESKA_PEC.CARCACA_PESAGEM (
    ID_CARCACA_PESAGEM NUMBER(15) NOT NULL PRIMARY KEY,
    ID_LOTE_ABATE      NUMBER(10),
    ID_REGISTRO_ABATE  NUMBER(15),
    ID_LINHA_PRODUCAO  NUMBER(10),
    ID_ITEM_TABELA_PCP NUMBER(10),
    PESO               NUMBER(15, 3),
    DATA_PESAGEM       DATE
);

-- A piece weighed into deboning on a line, for a production order (ID_TABELA_PCP).
CREATE TABLE VESKA_PEC.PESAGEM_DESOSSA (
    ID_PESAGEM_DESOSSA NUMBER(15) NOT NULL PRIMARY KEY,
    ID_TABELA_PCP      NUMBER(10),
    ID_LINHA_PRODUCAO  NUMBER(10),
    SEQUENCIAL_PRODUTO NUMBER(10),
    PESO               NUMBER(15, 3),
    DATA_PESAGEM       DATE,
    ID_LOTE_ENTRADA    NUMBER(15),
    PESAGEM_GERADA_PROCESSO_AUTOM NUMBER(1),
    ID_ORDEM_PRODUCAO  NUMBER(15)
);

-- MODELO_RASTREABILIDADE: 'N' accepts carcasses of result 'EX' or 'NR', 'S' and 'B' only
-- 'EX'. The domestic destination has MERCADO_INTERNO = 1 and TIPO_DESTINO = 'D'.
CREATE TABLE VESKA_PEC.DESTINO_ABATE (
    ID_DESTINO_ABATE       NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO              VARCHAR2(100),
    MODELO_RASTREABILIDADE VARCHAR2(1),
    MERCADO_INTERNO        NUMBER(1),
    TIPO_DESTINO           VARCHAR2(1),
    LOTE_ABATE_TESTEIRA    NUMBER(1),
    EXIGE_ETIQUETA_INTERNA NUMBER(1),
    UTILIZA_CONTROLE_PECA  NUMBER(1),
    DATA_PRODUCAO_DATA_ABATE NUMBER(1),
    -- Separation lots of the automated lines: lots of at most QTDE_MAXIMA_KG_LOTE kg (the
    -- order's quantity with CONTROLE_LOTE_POR_OP = 1), closed after a pause longer than
    -- TEMPO_PARADA_LOTE days, and the boxes of each lot taken as samples.
    SIGLA                       VARCHAR2(10),
    UTILIZA_SEPARACAO_LOTE      NUMBER(1),
    QTDE_MAXIMA_KG_LOTE         NUMBER(15, 3),
    FORMATACAO_LOTE             VARCHAR2(60),
    TEMPO_PARADA_LOTE           NUMBER(15, 6),
    UTILIZA_COLETA_LOTE         NUMBER(1),
    COLETA_PRIMEIRA_CAIXA_LOTE  NUMBER(1),
    COLETA_ULTIMA_CAIXA_LOTE    NUMBER(1),
    COLETA_ALEATORIA_CAIXA_LOTE NUMBER(1),
    QTDE_CAIXA_COLETA_LOTE      NUMBER(5),
    CONTROLE_LOTE_POR_OP        NUMBER(1)
);
