-- VESKA.PKG_VESKA: the company the session works for (package state, one value per
-- session) and the grid rights of the session's user; VESKA.PERMISSAO_EMPRESA and
-- VESKA.SET_NLS_PARAMETERS.

CREATE OR REPLACE FUNCTION veska.pkg_veska__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('veska_pkg.veska__pkg_veska__v_empresa', true), '')::numeric
$$;

CREATE OR REPLACE FUNCTION veska.pkg_veska__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('veska_pkg.veska__pkg_veska__v_empresa', coalesce(p_empresa::text, ''), false);
$$;

-- A right of the session's user; null when the user has no row.
CREATE OR REPLACE FUNCTION veska.pkg_veska__get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_insert FROM veska.restricao_usuario WHERE username = upper(session_user)
$$;

CREATE OR REPLACE FUNCTION veska.pkg_veska__get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_update FROM veska.restricao_usuario WHERE username = upper(session_user)
$$;

CREATE OR REPLACE FUNCTION veska.pkg_veska__get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_delete FROM veska.restricao_usuario WHERE username = upper(session_user)
$$;

-- 1 when the session's user may work for the company, else 0.
CREATE OR REPLACE FUNCTION veska.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM veska.usuario_empresa
                              WHERE username = upper(session_user)
                                AND codigo_empresa = p_empresa) THEN 1 ELSE 0 END
$$;

-- The library sends its numbers and dates typed, so the session's formats change nothing;
-- the call only has to succeed.
CREATE OR REPLACE FUNCTION veska.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$ SELECT $$;
