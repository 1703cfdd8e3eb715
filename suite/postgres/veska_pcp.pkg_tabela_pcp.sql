-- VESKA_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO: closes an active order once none of its
-- items is still open ('A' or 'P'): situation 'I' and the closing date.
CREATE OR REPLACE FUNCTION veska_pcp.pkg_tabela_pcp__encerra_ordem_producao(p_id_tabela_pcp numeric)
RETURNS void LANGUAGE sql AS $$
    UPDATE veska_pcp.tabela_pcp SET situacao = 'I', data_encerramento = veska_oracle.sysdate()
     WHERE id_tabela_pcp = p_id_tabela_pcp AND situacao = 'A'
       AND NOT EXISTS (SELECT 1 FROM veska_pcp.item_tabela_pcp i
                        WHERE i.id_tabela_pcp = p_id_tabela_pcp AND i.situacao IN ('A', 'P'));
$$;
