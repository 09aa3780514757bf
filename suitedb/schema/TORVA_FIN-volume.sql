-- Indexes that years of history make necessary, as the production schema has them: a receivable's link to
-- its invoices, a company's receivables by due date, a post-dated cheque's movements.
CREATE INDEX TORVA_FIN.IX_REL_TITULO_RECEBER_TITULO ON RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO);
CREATE INDEX TORVA_FIN.IX_TITULO_RECEBER_VENCIMENTO ON TITULO_RECEBER (CODIGO_EMPRESA, DATA_VENCIMENTO);
CREATE INDEX TORVA_FIN.IX_MOVIMENTO_CHEQUE_PRE_CHEQUE ON MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE);
-- a customer's open receivables by due date (its overdue ones), without its settled years
CREATE INDEX TORVA_FIN.IX_TITULO_RECEBER_CLI_ABERTO ON TITULO_RECEBER (CODIGO_CLIENTE, DATA_BAIXA, DATA_VENCIMENTO);
