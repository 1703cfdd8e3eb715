-- VESKA_PCP.PKG_CONTA_CORRENTE_LOTE.INCLUIR: records one stock movement of a production
-- entry, stamped with the server's clock. The other documents (arguments 2-6), argument 15
-- and argument 17 are not kept.
CREATE OR REPLACE FUNCTION veska_pcp.pkg_conta_corrente_lote__incluir(
    p_id_lote_entrada numeric, p_documento_2 text, p_documento_3 text, p_documento_4 text,
    p_documento_5 text, p_documento_6 text, p_sequencial_produto numeric,
    p_codigo_almoxarifado numeric, p_numero_caixa text, p_data_producao timestamp,
    p_peso numeric, p_id_documento numeric, p_tipo_movimento numeric,
    p_especie_movimento text, p_argumento_15 text, p_entrada_saida text,
    p_argumento_17 numeric) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO veska_pcp.conta_corrente_lote (id_conta_corrente_lote, id_lote_entrada,
        sequencial_produto, codigo_almoxarifado, numero_caixa, data_producao, peso,
        id_documento, tipo_movimento, especie_movimento, entrada_saida, data_criacao)
    VALUES (nextval('veska_pcp.sq_conta_corrente_lote'), p_id_lote_entrada,
        p_sequencial_produto, p_codigo_almoxarifado, p_numero_caixa, p_data_producao, p_peso,
        p_id_documento, p_tipo_movimento, p_especie_movimento, p_entrada_saida,
        veska_oracle.sysdate());
$$;
