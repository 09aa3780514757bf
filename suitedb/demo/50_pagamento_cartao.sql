-- Demo data for card payment links: the card acquirer's checkout API with its resources (its address is a
-- local port nothing serves, so the client's calls end in the refused-connection error unless a test
-- acquirer is pointed at), a card species integrated with it, order 8102 (on manifest 1001) paid by card
-- with a payment link, its card history with every operation and status, and the meanings of the
-- acquirer's answer codes.

INSERT INTO TORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, VALIDADE_TOKEN) VALUES
    (1, 'Cielo Checkout', 'http://127.0.0.1:9/api/', 'demo-client-id', 'demo-client-secret', NULL, NULL);
INSERT INTO TORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE,
    RESOLVE_AUTOMATICO) VALUES
    (1, 1, 'Token', 'public/v2/token', 0),
    (2, 1, 'CriarLinkPagamento', 'public/v1/products', 0),
    (3, 1, 'AtualizarLinkPagamento', 'public/v1/products', 0),
    (4, 1, 'ExcluirLinkPagamento', 'public/v1/products', 0),
    (5, 1, 'ConsultarLinkPagamento', 'public/v1/products', 0),
    (6, 1, 'ConsultarPagamentoIDLink', 'public/v1/products', 0),
    (7, 1, 'ConsultarPagamentoCheckoutOrderNumber', 'public/v2/orders', 0),
    (8, 1, 'CapturarTransacao', 'public/v2/orders', 0),
    (9, 1, 'CancelarTransacao', 'public/v2/orders', 0);

INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API,
    ID_INTEGRACAO_API) VALUES
    (4, 4, 'Cartão de crédito (link de pagamento)', 'CT', 1, 1);

UPDATE TORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 4, CARTAO_SITUACAO = 'P', ID_LINK = 'a1b2c3d4-0000-4000-8000-000000003102',
    URL_LINK = 'http://127.0.0.1:9/pagamento/3102', DATA_ENTREGA = TRUNC(ORA_SYSDATE()) + 2
 WHERE SEQUENCIAL_PEDIDO = 8102;

INSERT INTO TORVA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES
    ('00', 'Transação autorizada com sucesso.'),
    ('05', 'Não autorizada. Entre em contato com o banco emissor do cartão.'),
    ('51', 'Saldo ou limite insuficiente.'),
    ('57', 'Transação não permitida para este cartão.'),
    ('78', 'Cartão bloqueado pelo portador: desbloqueie o cartão.');

-- One history row of each operation and each status, over the last days; the chargeback's code has no
-- meaning row.
INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA,
    DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO, LINK_PREAUTORIZACAO, MOTIVO) VALUES
    (1, 8102, 'A', ORA_SYSDATE() - 6, ORA_SYSDATE() - 6, ORA_SYSDATE() + 9, 747.50, 1, NULL, NULL,
     'http://127.0.0.1:9/pagamento/3102', NULL),
    (2, 8102, 'P', ORA_SYSDATE() - 5, ORA_SYSDATE() - 5.01, ORA_SYSDATE() + 10, 747.50, 6, NULL, NULL, NULL, NULL),
    (3, 8102, 'P', ORA_SYSDATE() - 4, ORA_SYSDATE() - 4.01, ORA_SYSDATE() + 11, 747.50, 3, 'Visa', NULL, NULL, '51'),
    (4, 8102, 'P', ORA_SYSDATE() - 3, ORA_SYSDATE() - 3.01, ORA_SYSDATE() + 12, 747.50, 7, 'Mastercard', '482913', NULL, '00'),
    (5, 8102, 'F', ORA_SYSDATE() - 2, ORA_SYSDATE() - 2.01, ORA_SYSDATE() + 13, 747.50, 2, 'Mastercard', '482913', NULL, '00'),
    (6, 8102, 'V', ORA_SYSDATE() - 1, ORA_SYSDATE() - 1, NULL, 700.00, 2, NULL, NULL, NULL, NULL),
    (7, 8102, 'C', ORA_SYSDATE() - 1, ORA_SYSDATE() - 1.2, ORA_SYSDATE() + 14, 0, 4, NULL, NULL, NULL, NULL),
    (8, 8102, 'C', ORA_SYSDATE() - 1, ORA_SYSDATE() - 1.1, NULL, NULL, 5, NULL, NULL, NULL, NULL),
    (9, 8102, 'C', ORA_SYSDATE() - 0.5, ORA_SYSDATE() - 0.5, NULL, 700.00, 8, 'Mastercard', '482913', NULL, '99');
UPDATE main.SUITEDB_SEQUENCE SET LAST_VALUE = 100 WHERE SEQUENCE_NAME = 'TORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO';
