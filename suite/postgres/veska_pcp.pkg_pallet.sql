-- VESKA_PCP.PKG_PALLET.ALOCAR_PALLET: places a pallet at a warehouse address of a cold room.
-- An address the warehouse does not know is refused, as a foreign key would.
CREATE OR REPLACE FUNCTION veska_pcp.pkg_pallet__alocar_pallet(
    p_id_pallet numeric, p_id_endereco numeric, p_id_camara numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM veska_mat.endereco_almoxarifado
                    WHERE id_endereco_almoxarifado = p_id_endereco) THEN
        RAISE EXCEPTION 'ORA-02291: integrity constraint violated - warehouse address not found';
    END IF;
    UPDATE veska_pcp.pallet SET id_endereco_almoxarifado = p_id_endereco, id_camara = p_id_camara
     WHERE id_pallet = p_id_pallet;
END
$$;
