-- VESKA_VEN.PESO_BRUTO_PRODUTO: the gross packaging weight of a box of a product, its
-- packaging's weight plus the order's own tare (the fifth argument). The pieces and the two
-- flags do not change it here.
CREATE OR REPLACE FUNCTION veska_ven.peso_bruto_produto(
    p_sequencial_produto numeric, p_flag_1 numeric, p_pecas numeric, p_flag_2 numeric,
    p_tara numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT coalesce(e.peso, 0) FROM veska_ven.produto p
                       LEFT JOIN veska_ven.embalagem e ON e.id_embalagem = p.id_embalagem
                      WHERE p.sequencial_produto = p_sequencial_produto), 0)
         + coalesce(p_tara, 0)
$$;
