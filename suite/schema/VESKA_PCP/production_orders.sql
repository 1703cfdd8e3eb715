-- Production lines, production orders and their items, lots and box numbering: what the
-- label station and the label engine read about the production under way.
CREATE TABLE VESKA_PCP.LINHA_PRODUCAO (
    ID_LINHA_PRODUCAO            NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA               NUMBER(10),
    DESCRICAO                    VARCHAR2(100),
    TIPO_PROCESSO                VARCHAR2(1),
    CODIGO_FABRICA               VARCHAR2(10),
    ATIVA                        NUMBER(1) DEFAULT 1,
    CODIGO_ALMOXARIFADO_PRODUCAO NUMBER(10),
    DESATIVAR_CONTROLE_PC_PRODUZ NUMBER(1),
    PERMITE_SELECIONAR_OP        NUMBER(1),
    LOTE_ABATE_ETIQUETA_OP_DESTINO NUMBER(1),
    INFORMAR_QTDE_PECAS          NUMBER(1) DEFAULT 0,
    POSSUI_ETAPAS_PRODUCAO       NUMBER(1),
    LOCALIZA_OP_SAID_PROD_CODBARRA NUMBER(1) DEFAULT 0,
    IDENTIFICA_PRODUTO_PRODUZIR  VARCHAR2(1),
    PERMITE_ALT_DT_IMPRES_SD_PRD NUMBER(1),
    ID_LAYOUT_ETQ_ENTRADA_DESOSSA NUMBER(10),
    UTILIZA_ESTEIRA_AUTOMATIZADA NUMBER(1),
    OBRIGA_ORDEM_RECEBIMENTO_OP  NUMBER(1),
    UTILIZA_PRE_ETQ_QUANTIDADE   NUMBER(1),
    PRE_ETIQUETA_SAIDA_PRODUCAO  NUMBER(1),
    FORNECEDOR_ESTEIRA_AUTOMAT   VARCHAR2(30),
    PRE_ETIQUETA_IDALFANUMERICO  NUMBER(1),
    -- Automated lines: the pre-label, quantity and error layouts, the pre-label options, the
    -- weighing window (ms) and the conveyor's address.
    ID_LAYOUT_PRE_ETQ_PRODUTO    NUMBER(10),
    ID_LAYOUT_PRE_ETQ_QUANTIDADE NUMBER(10),
    ID_LAYOUT_PRE_ETQ_ERRO       NUMBER(10),
    IMPRIME_ETIQUETA_ERRO        NUMBER(1),
    PRE_ETIQUETA_QTD_PRODUTOS    NUMBER(1),
    TIMEOUT_PESAGEM              NUMBER(10),
    HOST_AUTOMATIZACAO           VARCHAR2(100),
    PORT_AUTOMATIZACAO           NUMBER(5)
);

-- An order whose DATA_PROGRAMACAO is null is a generic order.
CREATE TABLE VESKA_PCP.TABELA_PCP (
    ID_TABELA_PCP     NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO         VARCHAR2(100),
    SITUACAO          VARCHAR2(1),
    OPERACAO          VARCHAR2(2),
    PRIORIDADE        NUMBER(5),
    DATA_PROGRAMACAO  DATE,
    ID_LINHA_PRODUCAO NUMBER(10),
    CODIGO_EMPRESA    NUMBER(10),
    DATA_ENCERRAMENTO DATE,
    ID_FAMILIA        NUMBER(10),
    ORIGEM            VARCHAR2(1),
    ID_ORDEM_VENDA    NUMBER(10),
    LOTE_ABATE_ETIQUETA NUMBER(1)  -- 1: its labels print the slaughter lots
);

-- Item states: 'A' active, 'P' paused, 'C' concluded.
CREATE TABLE VESKA_PCP.ITEM_TABELA_PCP (
    ID_ITEM_TABELA_PCP            NUMBER(10) NOT NULL PRIMARY KEY,
    ID_TABELA_PCP                 NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO            NUMBER(10) NOT NULL,
    SITUACAO                      VARCHAR2(1),
    QUANTIDADE_PRODUZIR           NUMBER(15, 3),
    QUANTIDADE_PRODUZIDA          NUMBER(15, 3),
    TOLERANCIA                    NUMBER(7, 3),
    FATOR_RASTREABILIDADE_DESOSSA NUMBER(15, 6),
    ID_ORDEM_VENDA                NUMBER(10),
    ID_PROCESSO                   NUMBER(10),
    PRIORIDADE_PRODUCAO           NUMBER(5),
    DATA_ETIQUETA                 DATE,
    -- 'P': the quantity is a weight in kilograms; 'U': a number of boxes (the pre-labels read
    -- anything but 'P' as boxes, the order statements anything but 'U' as kilograms).
    TIPO_UNIDADE_MEDIDA           VARCHAR2(1),
    DATA_ABATE                    DATE,
    IMPRIMIR_DATA_ABATE_REPROCESSO NUMBER(1),
    ID_LAYOUT_EXP_SECUNDARIO      NUMBER(10),
    TARA_EMBALAGEM                NUMBER(15, 3),
    TARA_ORDEM_PRODUCAO           NUMBER(15, 3),
    ID_PARAMETRO_LOTE             NUMBER(10),
    -- what the station reads of the item: dates, piece range, weight limits and label data
    DATA_PRODUCAO                 DATE,
    QTD_MINIMA_PECAS              NUMBER(5),
    QTD_MAXIMA_PECAS              NUMBER(5),
    DIAS_VALIDADE                 NUMBER(5),
    LIMITE_MINIMO_PESO            NUMBER(15, 3),
    LIMITE_MAXIMO_PESO            NUMBER(15, 3),
    PERCENTUAL_VARIACAO_EMBALAGEM NUMBER(7, 3),
    ID_IDIOMA                     NUMBER(10),
    IMPRIME_VALIDADE              NUMBER(1),
    DIAS_CONGELAMENTO             NUMBER(5),
    SEXO                          VARCHAR2(1)
);

-- The time history of an order: 'A' and 'S' mean that it is running.
CREATE TABLE VESKA_PCP.HISTORICO_HORAS_TABELA_PCP (
    ID_HISTORICO_HORAS_TABELA_PCP NUMBER(10) NOT NULL PRIMARY KEY,
    ID_TABELA_PCP                 NUMBER(10) NOT NULL,
    SITUACAO                      VARCHAR2(1),
    DATA_INICIO                   DATE,
    DATA_FIM                      DATE
);

CREATE TABLE VESKA_PCP.PARAMETRO_LOTE (
    ID_PARAMETRO_LOTE NUMBER(10) NOT NULL PRIMARY KEY,
    NUMERO_LOTE       NUMBER(10) NOT NULL,
    CODIGO_EMPRESA    NUMBER(10),
    DESCRICAO         VARCHAR2(100),
    DATA_LOTE         DATE,
    ORIGEM            VARCHAR2(1),
    OPERACAO          VARCHAR2(2),
    VALIDA_PESO       NUMBER(1),
    VALIDA_QTDE_PECA  NUMBER(1),
    AMOSTRA           NUMBER(1),
    SOBRA_PRODUCAO    NUMBER(1)
);

-- Box numbering per company: an empty format means eight digits; IMPRIME_EMPRESA = 1
-- appends the line's plant code.
CREATE TABLE VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA (
    CODIGO_EMPRESA       NUMBER(10) NOT NULL PRIMARY KEY,
    FORMATO_NUMERO_CAIXA VARCHAR2(30),
    IMPRIME_EMPRESA      NUMBER(1)
);
CREATE SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA;
