-- Indexes that years of history make necessary, as the production schema has them (this file runs after the
-- subsystem files that add the columns): foreign keys of orders to manifests and customers, the company's
-- orders by state and by date, the freight and re-delivery links of manifests, the day of a manifest, an
-- order's routing integration.
CREATE INDEX TORVA_VEN.IX_ROMANEIO_DATA ON ROMANEIO (DATA);
CREATE INDEX TORVA_VEN.IX_ROMANEIO_FRETE ON ROMANEIO (SEQUENCIAL_ROMANEIO_FRETE);
-- a customer's orders, in a company and a state (its latest invoiced order)
CREATE INDEX TORVA_VEN.IX_PEDIDO_CLIENTE ON PEDIDO (CODIGO_CLIENTE, CODIGO_EMPRESA, SITUACAO);
CREATE INDEX TORVA_VEN.IX_PEDIDO_ROMANEIO_ANTERIOR ON PEDIDO (SEQUENCIAL_ROMANEIO_ANTERIOR);
CREATE INDEX TORVA_VEN.IX_PEDIDO_EMPRESA_SITUACAO ON PEDIDO (CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO);
CREATE INDEX TORVA_VEN.IX_PEDIDO_EMPRESA_EMISSAO ON PEDIDO (CODIGO_EMPRESA, DATA_EMISSAO);
-- a manifest's orders by number (a sub-manifest's load)
CREATE INDEX TORVA_VEN.IX_PEDIDO_EMPRESA_ROMANEIO_NUM ON PEDIDO (CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_PEDIDO);
-- the company's orders without a manifest by closing and state (the day planning's and the add-to-manifest
-- dialogs' waiting orders). It holds only the orders not cancelled, refused or excluded, which the years pile
-- up without a manifest: its condition as the day planning writes it (with NVL) or as the dialogs do (without,
-- which implies the other), so that SQLite finds it for either
CREATE INDEX TORVA_VEN.IX_PEDIDO_EMPRESA_ROMANEIO_SIT ON PEDIDO (CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, FECHADO, SITUACAO)
    WHERE NVL(SITUACAO, ' ') NOT IN ('C', 'R', 'E') OR SITUACAO NOT IN ('C', 'R', 'E');
CREATE INDEX TORVA_VEN.IX_CONTROLE_ENTREGAS_ROMANEIO ON CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_ROMANEIO);
CREATE INDEX TORVA_VEN.IX_CONTROLE_ENTREGAS_REENTREGA ON CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_ROMANEIO_REENTREGA);
CREATE INDEX TORVA_VEN.IX_CONTROLE_ENTREGAS_BOLETIM ON CONTROLE_PEDIDO_ENTREGAS (ID_BOLETIM_OCORRENCIA_DEV);
CREATE INDEX TORVA_VEN.IX_PEDIDO_INTEGRACAO_PEDIDO ON PEDIDO_INTEGRACAO (SEQUENCIAL_PEDIDO);
-- a customer's price releases in a company up to a day (the bulk release sheet, an order item's release)
CREATE INDEX TORVA_VEN.IX_LIBERACAO_PRECO_CLI_DATA ON LIBERACAO_PRECO (CODIGO_CLIENTE, CODIGO_EMPRESA, DATA_VENCIMENTO);
