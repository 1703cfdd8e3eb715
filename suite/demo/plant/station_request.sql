-- Label layouts of the station's products: the products of every demo material print the
-- production box label (layout 1) unless their order item names its own.
UPDATE VESKA_MAT.MATERIAL SET ID_LAYOUT_EXP = 1 WHERE CODIGO_MATERIAL IN (1, 2, 3, 4);
