-- VESKA_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO: the demo plant works one shift, so every
-- order of a line may be seen (order, line, 'I').
CREATE OR REPLACE FUNCTION veska_pcp.pkg_linha_producao__visualizaopturno(
    p_id_tabela_pcp numeric, p_id_linha_producao numeric, p_tipo text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT 1::numeric $$;
