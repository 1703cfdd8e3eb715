-- VESKA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO: records that a label layout was used now,
-- by the server's clock.
CREATE OR REPLACE FUNCTION veska_ven.pkg_layout_exp__setar_data_utilizacao(p_id_layout_exp numeric)
RETURNS void LANGUAGE sql AS $$
    UPDATE veska_ven.layout_exp SET data_utilizacao = veska_oracle.sysdate()
     WHERE id_layout_exp = p_id_layout_exp;
$$;
