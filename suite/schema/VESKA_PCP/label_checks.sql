-- What the station's order label reaches: the outputs of a line's processes with the
-- item they came from and the boning weighing that fed them, and the technical sheets whose
-- raw materials ('M') group the products of a process.
CREATE TABLE VESKA_PCP.SAIDA_PRODUCAO_PROCESSOS (
    ID_SAIDA_PRODUCAO_PROCESSOS NUMBER(15) NOT NULL PRIMARY KEY,
    ID_ITEM_TABELA_PCP_ORIGEM   NUMBER(15),
    ID_PESAGEM_DESOSSA          NUMBER(15)
);

CREATE TABLE VESKA_PCP.FICHA_TECNICA (
    ID_FICHA_TECNICA   NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL
);

CREATE TABLE VESKA_PCP.FICHA_TECNICA_ITEM (
    ID_FICHA_TECNICA_ITEM NUMBER(10) NOT NULL PRIMARY KEY,
    ID_FICHA_TECNICA      NUMBER(10) NOT NULL,
    CODIGO_MATERIAL       NUMBER(10),
    ESPECIE               VARCHAR2(1)
);
