-- Indexes that years of history make necessary, as the production schema has them: a company's transport
-- orders by their issuer.
CREATE INDEX TORVA_FIS.IX_CTE_PEDIDO_EMITENTE ON CTE_PEDIDO (CODIGO_EMPRESA, ID_EMITENTE);
