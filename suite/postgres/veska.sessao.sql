-- What is private to one session of the server: its name, and the rows of the IN-list
-- table VESKA.CLAUSULA_IN, which a view shows and changes only for the session that
-- wrote them (two stations with the same key never see or clear each other's keys).

-- The session's name: its process and start time, unique while the cluster runs.
CREATE OR REPLACE FUNCTION veska.sessao() RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT pid || '@' || backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid()
$$;

ALTER TABLE veska.clausula_in RENAME TO clausula_in_linhas;
ALTER TABLE veska.clausula_in_linhas ADD COLUMN sessao text NOT NULL DEFAULT veska.sessao();
CREATE INDEX clausula_in_sessao ON veska.clausula_in_linhas (sessao, chave);
CREATE VIEW veska.clausula_in AS
    SELECT chave, numero, caracter, data FROM veska.clausula_in_linhas
     WHERE sessao = veska.sessao();
