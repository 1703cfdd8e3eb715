-- VESKA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE: a separation lot's label text, the lot's
-- picture with {DATA} as the date "DDMMAA", {PRODUTO} and {SEQUENCIA} (three digits); a null
-- picture is "{DATA}-{PRODUTO}-{SEQUENCIA}".
CREATE OR REPLACE FUNCTION veska_pcp.pkg_lote_separacao__etiqueta_lote(
    p_data timestamp, p_produto text, p_sequencia numeric, p_formato text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    sequencia text := round(coalesce(p_sequencia, 0))::text;
BEGIN
    IF p_data IS NULL THEN
        RETURN NULL;
    END IF;
    IF length(sequencia) < 3 THEN
        sequencia := lpad(sequencia, 3, '0');
    END IF;
    RETURN replace(replace(replace(coalesce(p_formato, '{DATA}-{PRODUTO}-{SEQUENCIA}'),
                                   '{DATA}', to_char(p_data, 'DDMMYY')),
                           '{PRODUTO}', coalesce(p_produto, '')),
                   '{SEQUENCIA}', sequencia);
END
$$;
