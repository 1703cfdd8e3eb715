-- VESKA.PKG_ERRO.MENSAGEM_ERRO: a readable text for a raw error text. The first row of
-- VESKA.ERRO_MENSAGEM whose TRECHO occurs in the raw text gives it; otherwise the raw text
-- without its error codes and without the lines of the call stack ("ORA-06512: at ...").
CREATE OR REPLACE FUNCTION veska.pkg_erro__mensagem_erro(p_bruto text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    bruto text := coalesce(p_bruto, '');
    conhecida text;
    linha text;
    texto text := '';
BEGIN
    SELECT mensagem INTO conhecida FROM veska.erro_mensagem
     WHERE strpos(bruto, trecho) > 0 ORDER BY id_erro_mensagem LIMIT 1;
    IF conhecida IS NOT NULL THEN
        RETURN conhecida;
    END IF;
    FOREACH linha IN ARRAY string_to_array(bruto, E'\n') LOOP
        CONTINUE WHEN linha LIKE 'ORA-06512%';
        linha := btrim(regexp_replace(linha, '(ORA|PLS)-[0-9]{5}: ?', '', 'g'), E' \t\r');
        IF linha <> '' THEN
            texto := texto || CASE WHEN texto = '' THEN '' ELSE E'\n' END || linha;
        END IF;
    END LOOP;
    IF texto = '' THEN
        texto := btrim(bruto, E' \t\r\n');
    END IF;
    -- an empty text would reach the caller as null
    RETURN coalesce(nullif(texto, ''), 'Erro não identificado.');
END
$$;
