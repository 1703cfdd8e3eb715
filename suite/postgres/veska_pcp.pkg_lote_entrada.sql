-- VESKA_PCP.PKG_LOTE_ENTRADA: the rules of production entries, and the reversal of an entry
-- and of its process records. The package's two variables are the session's settings
-- veska_pkg.veska_pcp__pkg_lote_entrada__v_cancelando_impressao and
-- ..._v_motivo_nao_impressao (the client declares them when it connects).

-- An entry that leaves out its label date or its creating user gets the server's clock and
-- the session's user, as column defaults would give them.
CREATE OR REPLACE FUNCTION veska_pcp.lote_entrada_padroes() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.data_etiqueta := coalesce(NEW.data_etiqueta, veska_oracle.sysdate());
    NEW.usuario_criacao := coalesce(NEW.usuario_criacao, upper(session_user));
    RETURN NEW;
END
$$;
CREATE TRIGGER lote_entrada_padroes BEFORE INSERT ON veska_pcp.lote_entrada
    FOR EACH ROW EXECUTE FUNCTION veska_pcp.lote_entrada_padroes();

-- While a label's production is being cancelled, the entry's cancellation is recorded with
-- its reason and the records that point at the entry let go of it, so that nothing refers
-- to a box that no longer exists; the automated line's record of the box stays, without
-- its entry.
CREATE OR REPLACE FUNCTION veska_pcp.lote_entrada_cancelamento() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(nullif(current_setting(
           'veska_pkg.veska_pcp__pkg_lote_entrada__v_cancelando_impressao', true), ''),
           '0')::numeric <> 1 THEN
        RETURN OLD;
    END IF;
    INSERT INTO veska_pcp.lote_entrada_cancelado (id_lote_entrada, numero_caixa,
        sequencial_produto, peso, motivo, usuario, data_cancelamento)
    VALUES (OLD.id_lote_entrada, OLD.numero_caixa, OLD.sequencial_produto, OLD.peso,
        nullif(current_setting('veska_pkg.veska_pcp__pkg_lote_entrada__v_motivo_nao_impressao',
                               true), ''),
        upper(session_user), veska_oracle.sysdate());
    UPDATE veska_pcp.etiqueta_interna SET id_lote_entrada = NULL
     WHERE id_lote_entrada = OLD.id_lote_entrada;
    UPDATE veska_pcp.item_prateleira SET id_lote_entrada = NULL
     WHERE id_lote_entrada = OLD.id_lote_entrada;
    DELETE FROM veska_pcp.lote_entrada_lote_abate WHERE id_lote_entrada = OLD.id_lote_entrada;
    UPDATE veska_pcp.producao_automatica SET id_lote_entrada = NULL
     WHERE id_lote_entrada = OLD.id_lote_entrada;
    RETURN OLD;
END
$$;
CREATE TRIGGER lote_entrada_cancelamento AFTER DELETE ON veska_pcp.lote_entrada
    FOR EACH ROW EXECUTE FUNCTION veska_pcp.lote_entrada_cancelamento();

-- Removes the manufacturing-process records of a production entry.
CREATE OR REPLACE FUNCTION veska_pcp.pkg_lote_entrada__apagar_processos_fabricacao(
    p_id_lote_entrada numeric) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM veska_pcp.processo_fabricacao WHERE id_lote_entrada = p_id_lote_entrada;
$$;

-- Reverses a production entry for a reason (which may be null). With the suite's
-- production workflow on, the entry is reversed at once; otherwise the reversal waits for
-- approval. An unknown entry or reason is refused as keys refuse them.
CREATE OR REPLACE FUNCTION veska_pcp.pkg_lote_entrada__estorna_lote_entrada(
    p_id_lote_entrada numeric, p_id_motivo numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM veska_pcp.lote_entrada
                    WHERE id_lote_entrada = p_id_lote_entrada) THEN
        RAISE EXCEPTION 'ORA-01403: no data found';
    END IF;
    IF p_id_motivo IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM veska_pcp.motivo_estorno_producao WHERE id_motivo_estorno = p_id_motivo)
    THEN
        RAISE EXCEPTION 'ORA-02291: integrity constraint (VESKA_PCP.FK_ESTORNO_MOTIVO) violated - parent key not found';
    END IF;
    IF (SELECT coalesce(max(utiliza_wf_producao), 0) FROM veska.config_veska) = 1 THEN
        UPDATE veska_pcp.lote_entrada SET estorno = 1 WHERE id_lote_entrada = p_id_lote_entrada;
        RETURN;
    END IF;
    INSERT INTO veska_pcp.solicitacao_estorno (id_lote_entrada, id_motivo_estorno, usuario,
        data_solicitacao)
    VALUES (p_id_lote_entrada, p_id_motivo, upper(session_user), veska_oracle.sysdate());
END
$$;
