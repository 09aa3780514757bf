-- Demo data for the order register's list and actions: orders of both companies, issued two days ago, in
-- the situations the earlier files leave out for each company (refused, invoiced with an active and with a cancelled
-- invoice), a moved order and its copy in company 2, an order linked to the router, one re-invoiced from
-- a return bulletin, the production-to-order states of company 1, and two more users with other order
-- rights (loadDemoData gives VENDEDOR and GERENTE their database logins).

-- GERENTE sees every order and cancels them, but changes no shipped or approved order. VENDEDOR, the
-- seller who may not ask for credit-limit changes (57_solicitacao_limite.sql), sees only the orders he
-- typed or of his own agent entity, in his region, and cancels, changes or loads none of them.
INSERT INTO TORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('GERENTE', 1), ('GERENTE', 2), ('VENDEDOR', 1);
UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0, ALTERAR_PEDIDOS = 0,
    ALTERA_PEDIDO_APROVADO = 0, CANCELAR_PEDIDO = 1, PERMITE_GERAR_ROM_TELA_PEDIDO = 0
 WHERE USERNAME = 'GERENTE';
INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO,
    ALTERAR_PEDIDOS, ALTERA_PEDIDO_APROVADO, CANCELAR_PEDIDO, PERMITE_GERAR_ROM_TELA_PEDIDO) VALUES
    (4801, 'VENDEDOR INTERNO', 'VENDEDOR', 0, 1, 0, 0, 0, 0);
INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('VENDEDOR', 1);
INSERT INTO TORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES
    (1, 'GERENTE', 1), (2, 'GERENTE', 1);

-- Pending orders older than a few days are cancelled after 15 days; agent 31 gets 20.
UPDATE TORVA_VEN.PARAMETROS SET DIAS_CANCELAMENTO_PEDIDO = 15 WHERE CODIGO_EMPRESA = 1;
INSERT INTO TORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (CODIGO_REPRESENTANTE, CODIGO_EMPRESA, DIAS_CANCELAMENTO) VALUES (31, 1, 20);

INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, DATA_EMISSAO, DATA_CHEGADA, CODIGO_CLIENTE,
    SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE, ID_EQUIPE_VENDA,
    DATA_FATURAMENTO, SITUACAO_PRODUCAO, CODIGO_EMPRESA_MOVIDO, SITUACAO_MOVIDO, ORDEM_CARREGAMENTO, REENTREGA,
    SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, USUARIO_DIGITACAO, SITUACAO_SINTEGRA,
    MERCADO, TIPO_FRETE, PEDIDO_CLIENTE, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA,
    DESCONTO_ESPECIAL, VALOR_FRETE, DATA_CRIACAO) VALUES
    -- refused
    (8750, 1, 4750, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 501, 'R', 1, 1, 1, 31, NULL, NULL, NULL, NULL, NULL,
     0, 0, 1, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 8/24.0),
    -- invoiced, its invoice active
    (8751, 1, 4751, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 502, 'F', 1, 1, 1, 31, NULL, (TRUNC(ORA_SYSDATE()) - 2), NULL,
     NULL, NULL, 0, 0, 1, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 8/24.0),
    -- invoiced, its invoice cancelled
    (8752, 1, 4752, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 503, 'F', 1, 1, 1, 31, NULL, (TRUNC(ORA_SYSDATE()) - 2), NULL,
     NULL, NULL, 0, 0, 1, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 9/24.0),
    -- moved from company 1 (left cancelled there) to company 2, where its copy stands
    (8753, 1, 4753, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 501, 'C', 1, 1, 1, 31, NULL, NULL, NULL, NULL, NULL,
     0, 0, 1, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 9/24.0),
    (8754, 2, 4753, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 501, 'A', 1, 1, 2, 31, 2, NULL, NULL, 1, 'A',
     0, 0, 5, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 10/24.0),
    -- linked to the router (sales team 1, as the next one)
    (8755, 1, 4755, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 504, 'A', 1, 1, 1, 31, 1, NULL, NULL, NULL, NULL,
     0, 0, 1, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 10/24.0),
    -- re-invoiced from a return bulletin
    (8756, 1, 4756, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 502, 'A', 1, 1, 1, 31, 1, NULL, NULL, NULL, NULL,
     0, 0, 1, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 11/24.0),
    -- produced to order: planning, producing, finished (the first two typed by VENDEDOR)
    (8757, 1, 4757, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 503, 'A', 1, 1, 1, 31, NULL, NULL, 'PL', NULL, NULL,
     0, 0, 1, 1, 3, 'VENDEDOR', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 11/24.0),
    (8758, 1, 4758, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 504, 'A', 1, 1, 1, 31, NULL, NULL, 'PR', NULL, NULL,
     0, 0, 1, 1, 3, 'VENDEDOR', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 12/24.0),
    (8759, 1, 4759, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 501, 'A', 1, 1, 1, 31, NULL, NULL, 'FI', NULL, NULL,
     0, 0, 1, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 12/24.0),
    -- so that each company has an order in every situation: pending in company 1, incomplete (still open)
    -- and refused in company 2
    (8760, 1, 4760, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 502, 'E', 1, 1, 1, 31, NULL, NULL, NULL, NULL, NULL,
     0, 0, 1, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 13/24.0),
    (8761, 2, 4761, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 503, 'E', 0, 1, 2, 31, 2, NULL, NULL, NULL, NULL,
     0, 0, 5, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 13/24.0),
    (8762, 2, 4762, (TRUNC(ORA_SYSDATE()) - 2), (TRUNC(ORA_SYSDATE()) - 2), 504, 'R', 1, 1, 2, 31, 2, NULL, NULL, NULL, NULL,
     0, 0, 5, 1, 3, 'QUILLORA', 'H', 'I', 'C', 'S/N', 0, 0, 0, 0, 0, (TRUNC(ORA_SYSDATE()) - 2) + 14/24.0);

INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
    QUANTIDADE_PESO, QUANTIDADE_FATURAR, VALOR_UNITARIO, VALOR_UNITARIO_MINIMO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES
    (87501, 8750, 1, 40, 0, 40, 54.90, 54.90, 'P', 0),
    (87511, 8751, 1, 60, 60, 60, 54.90, 54.90, 'P', 1),
    (87521, 8752, 1, 25, 25, 25, 54.90, 54.90, 'P', 1),
    (87531, 8753, 1, 35, 0, 35, 54.90, 54.90, 'P', 0),
    (87541, 8754, 1, 35, 0, 35, 54.90, 54.90, 'P', 0),
    (87551, 8755, 1, 45, 0, 45, 54.90, 54.90, 'P', 0),
    (87561, 8756, 1, 20, 0, 20, 54.90, 54.90, 'P', 0),
    (87571, 8757, 1, 70, 0, 70, 54.90, 54.90, 'P', 0),
    (87581, 8758, 1, 55, 0, 55, 54.90, 54.90, 'P', 0),
    (87591, 8759, 1, 65, 0, 65, 54.90, 54.90, 'P', 0),
    (87601, 8760, 1, 50, 0, 50, 54.90, 54.90, 'P', 0),
    (87611, 8761, 1, 30, 0, 30, 54.90, 54.90, 'P', 0),
    (87621, 8762, 1, 15, 0, 15, 54.90, 54.90, 'P', 0);

INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO, DATA_EMISSAO) VALUES
    (7450, 1, 7450, 8751, 'I', (TRUNC(ORA_SYSDATE()) - 2)),
    (7451, 1, 7451, 8752, 'C', (TRUNC(ORA_SYSDATE()) - 2));

INSERT INTO TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO,
    SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (4801, 4801, 8755, 1);
INSERT INTO TORVA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (4801, 8756);
