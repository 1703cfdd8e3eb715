-- Suite-wide settings, the session hand-over table, the IN-list scratch table, readable
-- error texts and the users' grid rights.

-- Rows a host writes for the library on the same connection (connection parameters).
CREATE TABLE VESKA.VESKA_SESSION (
    NAME    VARCHAR2(100) NOT NULL,
    C_VALUE VARCHAR2(4000),
    N_VALUE NUMBER,
    D_VALUE DATE
);

-- One row of suite settings.
CREATE TABLE VESKA.CONFIG_VESKA (
    ARQUIVO_BALANCA               VARCHAR2(255),
    UTILIZA_RENDIMENTO            NUMBER(1),
    PERMITE_DATA_ABATE_IMPRES_ETQ NUMBER(1),
    UTILIZA_WF_PRODUCAO           NUMBER(1)
);

-- Long IN-lists: each caller owns a fixed CHAVE.
CREATE TABLE VESKA.CLAUSULA_IN (
    CHAVE    NUMBER(10) NOT NULL,
    NUMERO   NUMBER,
    CARACTER VARCHAR2(4000),
    DATA     DATE
);

-- Readable texts for raw error texts: the first row (by id) whose TRECHO occurs in the
-- raw text gives the message (VESKA.PKG_ERRO.MENSAGEM_ERRO).
CREATE TABLE VESKA.ERRO_MENSAGEM (
    ID_ERRO_MENSAGEM NUMBER(10) NOT NULL PRIMARY KEY,
    TRECHO           VARCHAR2(200) NOT NULL,
    MENSAGEM         VARCHAR2(2000) NOT NULL
);

INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM)
VALUES (1, 'ORA-00001', 'Registro já cadastrado. Verifique os dados informados.');
INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM)
VALUES (2, 'ORA-01400', 'Campo obrigatório não informado.');
INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM)
VALUES (3, 'ORA-02291', 'Registro relacionado não encontrado.');
INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM)
VALUES (4, 'ORA-02292', 'Registro possui dependentes e não pode ser excluído.');
INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM)
VALUES (5, 'ORA-01017', 'Usuário ou senha inválidos.');
INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM)
VALUES (6, 'ORA-00054', 'Registro em uso por outro usuário. Tente novamente.');
INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM)
VALUES (7, 'ORA-01722', 'Número inválido.');
INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM)
VALUES (8, 'ORA-01403', 'Nenhum registro encontrado.');

-- Grid rights of a database user; 1 forbids the operation (VESKA.PKG_VESKA.GET_NO_*).
-- The companies each user may work for (VESKA.PERMISSAO_EMPRESA).
CREATE TABLE VESKA.USUARIO_EMPRESA (
    USERNAME       VARCHAR2(128) NOT NULL,
    CODIGO_EMPRESA NUMBER(10) NOT NULL,
    PRIMARY KEY (USERNAME, CODIGO_EMPRESA)
);

CREATE TABLE VESKA.RESTRICAO_USUARIO (
    USERNAME  VARCHAR2(128) NOT NULL PRIMARY KEY,
    NO_INSERT NUMBER(1),
    NO_UPDATE NUMBER(1),
    NO_DELETE NUMBER(1)
);
