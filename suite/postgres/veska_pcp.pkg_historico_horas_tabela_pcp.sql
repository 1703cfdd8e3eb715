-- VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP: the state of a production order as the
-- production control sees it.

-- "Encerrada" once the order is closed, "Iniciada" while a time-history row runs ('A' or
-- 'S', not yet ended), otherwise "Não Iniciada" (an unknown order included).
CREATE OR REPLACE FUNCTION veska_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(
    p_id_tabela_pcp numeric) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM veska_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp
                        AND data_encerramento IS NOT NULL) THEN 'Encerrada'
        WHEN EXISTS (SELECT 1 FROM veska_pcp.historico_horas_tabela_pcp
                      WHERE id_tabela_pcp = p_id_tabela_pcp AND situacao IN ('A', 'S')
                        AND data_fim IS NULL) THEN 'Iniciada'
        ELSE 'Não Iniciada' END
$$;

-- The situation of the order's running time-history row ('A' or 'S'), null when none runs.
CREATE OR REPLACE FUNCTION veska_pcp.pkg_historico_horas_tabela_pcp__situacao_historico(
    p_id_tabela_pcp numeric) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT situacao::text FROM veska_pcp.historico_horas_tabela_pcp
     WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL
     ORDER BY id_historico_horas_tabela_pcp DESC LIMIT 1
$$;
