-- Indexes that years of history make necessary, as the production schema has them: the order an invoice
-- is sent on behalf of, and a company's invoices by date.
CREATE INDEX TORVA_MAT.IX_NOTA_SAIDA_REMESSA ON NOTA_SAIDA (SQ_PEDIDO_REMESSA_CONTA_ORDEM);
CREATE INDEX TORVA_MAT.IX_NOTA_SAIDA_EMPRESA_EMISSAO ON NOTA_SAIDA (CODIGO_EMPRESA, DATA_EMISSAO);
