-- Indexes that years of history make necessary, as the production schema has them: a receivable's link to
-- its invoices, and a company's receivables by due date.
CREATE INDEX TORVA_FIN.IX_REL_TITULO_RECEBER_TITULO ON RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO);
CREATE INDEX TORVA_FIN.IX_TITULO_RECEBER_VENCIMENTO ON TITULO_RECEBER (CODIGO_EMPRESA, DATA_VENCIMENTO);
