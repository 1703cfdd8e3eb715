-- VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL: the online accounting collects the inconsistencies
-- of a session in VESKA_FIS.INCONSISTENCIA_PENDENTE (private to the session, as the
-- server's session-private table); GRAVA_INCONSISTENCIA copies them to the table that the
-- inconsistency window lists and ZERA_INCONSISTENCIA forgets them.
CREATE TABLE veska_fis.inconsistencia_pendente_sessao (
    sessao         text NOT NULL DEFAULT veska.sessao(),
    codigo_empresa numeric(10),
    data           timestamp(0),
    chave          varchar(100),
    especie        varchar(30),
    documento      varchar(60),
    descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_pendente_por_sessao ON veska_fis.inconsistencia_pendente_sessao (sessao);

CREATE VIEW veska_fis.inconsistencia_pendente AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM veska_fis.inconsistencia_pendente_sessao WHERE sessao = veska.sessao();

CREATE OR REPLACE FUNCTION veska_fis.pkg_inconsistencia_contabil__grava_inconsistencia()
RETURNS void LANGUAGE sql AS $$
    INSERT INTO veska_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM veska_fis.inconsistencia_pendente;
$$;

CREATE OR REPLACE FUNCTION veska_fis.pkg_inconsistencia_contabil__zera_inconsistencia()
RETURNS void LANGUAGE sql AS $$
    DELETE FROM veska_fis.inconsistencia_pendente;
$$;
