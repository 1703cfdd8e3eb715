-- VESKA_PCP.SEQUENCE_ALPHANUMERICO: a sequence value written in base 36 (digits, then
-- capital letters), left-padded with zeros to p_tamanho characters; a value that does not
-- fit is refused.
CREATE OR REPLACE FUNCTION veska_pcp.sequence_alphanumerico(p_valor numeric, p_tamanho numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    digitos constant text := '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ';
    valor numeric := round(coalesce(p_valor, 0));
    tamanho integer := coalesce(p_tamanho, 0);
    texto text := '';
BEGIN
    IF valor < 0 THEN
        RAISE EXCEPTION 'ORA-06502: negative sequence value';
    END IF;
    LOOP
        texto := substr(digitos, (valor % 36)::integer + 1, 1) || texto;
        valor := div(valor, 36);
        EXIT WHEN valor = 0;
    END LOOP;
    IF length(texto) > tamanho THEN
        RAISE EXCEPTION 'ORA-06502: sequence value does not fit in % characters', tamanho;
    END IF;
    RETURN lpad(texto, tamanho, '0');
END
$$;
