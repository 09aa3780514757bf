-- Product cuts: the pending and discarded cuts of the items are found by their discard date and cut quantity.
CREATE INDEX TORVA_VEN.IX_ITEM_PEDIDO_CORTE ON ITEM_PEDIDO (DATA_DESCARTE, QUANTIDADE_CORTE);
