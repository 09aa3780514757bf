-- Demo data for expedition files and the warehouse file: manifest 1160 with one order per file kind (each
-- customer with its layout, one receiving by e-mail at two billing addresses) and their scanned boxes, the
-- company's auto-text for the expedition e-mail; manifest 1161 shipping from warehouse 1 with a unit item
-- and a weight item and their reservations, the warehouse's address and the company's mail settings.

UPDATE TORVA_FIS.EMPRESA SET SMTP = 'localhost', PORTA = 25, POP3 = 110,
    MAIL_FATURAMENTO_SAIDA = 'faturamento@quillora.example', UTILIZA_AUTENTICACAO_SERVIDOR = 0,
    POSSUI_CONEXAO_SEGURA_SSL = 0
 WHERE CODIGO_EMPRESA = 1;
UPDATE TORVA_VEN.ARMAZEM_EXPORTACAO SET E_MAIL = 'expedicao@armazemsantos.example', FORMA_INTEGRACAO = 'W'
 WHERE ID_ARMAZEM_EXPORTACAO = 1;
UPDATE TORVA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 1;

INSERT INTO TORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) VALUES
    (7, 'Arquivo de Expedição', 'notify@quillora.example');
INSERT INTO TORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES
    (31, 7, 'Arquivo de expedição do pedido <NUMERO_PEDIDO>',
     'Prezado cliente, segue em anexo o arquivo de expedição do pedido <NUMERO_PEDIDO>.');
UPDATE TORVA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 31 WHERE CODIGO_EMPRESA = 1;

INSERT INTO TORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, ATIVO, EXPEDICAO, FORMATO) VALUES
    (71, 'Texto separado por vírgula', 1, 1, 'T'),
    (72, 'Texto separado por ponto e vírgula', 1, 1, 'P'),
    (73, 'Texto de largura fixa', 1, 1, 'F'),
    (74, 'Texto separado por barra vertical', 1, 1, 'I'),
    (75, 'Planilha CSV', 1, 1, 'E'),
    (76, 'JSON', 1, 1, 'J');
INSERT INTO TORVA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES
    (71, 'DATA_PRODUCAO', 'yyyymmdd', 1), (71, 'NUMERO_CAIXA', '999999', 2), (71, 'PESO_LIQUIDO', '0000,000', 3),
    (71, 'DESCRICAO_PRODUTO', NULL, 4), (71, 'DATA_VALIDADE', 'yyyymmdd', 5),
    (72, 'NUMERO_CAIXA', NULL, 1), (72, 'CODIGO_RASTREABILIDADE', NULL, 2), (72, 'CODIGO_PRODUTO', NULL, 3),
    (72, 'TEXTO_FIXO', 'QUILLORA;EXP', 4),
    (73, 'CODIGO_PRODUTO', 'XXXXXXXX', 1), (73, 'NUMERO_CAIXA', '999999', 2), (73, 'PESO_LIQUIDO', '0000000,00', 3),
    (73, 'DATA_PRODUCAO', 'ddmmyyyy', 4), (73, 'ZEROS', '0000', 5),
    (74, 'NUMERO_CAIXA', '999999', 1), (74, 'CODIGO_PRODUTO', NULL, 2), (74, 'PESO_LIQUIDO', '0000,000', 3),
    (74, 'HORA_LEITURA', 'hh24:mi', 4),
    (75, 'NUMERO_CAIXA', '999999', 1), (75, 'CODIGO_PRODUTO', NULL, 2), (75, 'DESCRICAO_PRODUTO', NULL, 3),
    (75, 'PESO_LIQUIDO', '0000,000', 4), (75, 'DATA_VALIDADE', 'dd/mm/yyyy', 5),
    (76, 'NUMERO_CAIXA', NULL, 1), (76, 'CODIGO_RASTREABILIDADE', NULL, 2), (76, 'PESO_LIQUIDO', NULL, 3),
    (76, 'DATA_VALIDADE', 'yyyy-mm-dd', 4), (76, 'TEXTO_FIXO', 'QUILLORA', 5);

INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES
    (1591, 'Distribuidora Pantanal de Carnes Ltda', 1), (1592, 'Casa de Carnes Paulista Ltda', 1),
    (1593, 'Rede Atacadista Centro-Oeste S.A.', 1), (1594, 'Empório Serra Dourada Ltda', 1),
    (1595, 'Supermercados Vila Rica Ltda', 1), (1596, 'Frigorífico Exportador Santos Ltda', 1);
INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, NOME, RAZAO_SOCIAL, TIPO_PESSOA, UF,
    ID_LAYOUT_ARQUIVO_EXP_REC, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL) VALUES
    (591, 1591, 'Distribuidora Pantanal de Carnes Ltda', 'Distribuidora Pantanal de Carnes Ltda', 'J', 'MS', 71, 0),
    (592, 1592, 'Casa de Carnes Paulista Ltda', 'Casa de Carnes Paulista Ltda', 'J', 'SP', 72, 0),
    (593, 1593, 'Rede Atacadista Centro-Oeste S.A.', 'Rede Atacadista Centro-Oeste S.A.', 'J', 'GO', 73, 0),
    (594, 1594, 'Empório Serra Dourada Ltda', 'Empório Serra Dourada Ltda', 'J', 'MS', 74, 0),
    (595, 1595, 'Supermercados Vila Rica Ltda', 'Supermercados Vila Rica Ltda', 'J', 'MT', 75, 1),
    (596, 1596, 'Frigorífico Exportador Santos Ltda', 'Frigorífico Exportador Santos Ltda', 'J', 'SP', 76, 0);
INSERT INTO TORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES
    (1, 1595, 'compras@vilarica.example', 'FA'),
    (2, 1595, 'fiscal@vilarica.example', 'FA');

INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, LIBERADO, EXPEDIDO,
    EXPORTACAO, TIPO_TRANSPORTE, LOCAL_EXPEDICAO, ID_ARMAZEM_EXPORTACAO, CODIGO_MODALIDADE_FRETE, POSSUI_ROMANEIO_TRANSBORDO,
    TRANSBORDO_CARGA, PLACA_VEICULO, UF_PLACA, ID_SETOR_ENTREGA, FRETE, OBSERVACOES) VALUES
    (1160, 1, TRUNC(ORA_SYSDATE()) + 10/24.0, TRUNC(ORA_SYSDATE()), 'A', 0, 1, 0, 'PR', 'L', NULL, 0, 0, 0,
     'JKL2B34', 'MS', 1, 'CIF', 'Arquivos de expedição: um cliente por layout'),
    (1161, 1, TRUNC(ORA_SYSDATE()) + 11/24.0, TRUNC(ORA_SYSDATE()), 'A', 0, 1, 1, 'PR', 'A', 1, 0, 0, 0,
     'MNO3C45', 'SP', 2, 'CIF', 'Carga pelo Armazém Porto de Santos');

INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, DATA_EMISSAO, DATA_CHEGADA, CODIGO_CLIENTE,
    SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, EXPEDIDO, LOCAL_EXPEDICAO) VALUES
    (8680, 1, 3680, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) - 1, 591, 'A', 1, 1160, 1, 1, 'L'),
    (8681, 1, 3681, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) - 1, 592, 'A', 1, 1160, 2, 1, 'L'),
    (8682, 1, 3682, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) - 1, 593, 'A', 1, 1160, 3, 1, 'L'),
    (8683, 1, 3683, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) - 1, 594, 'A', 1, 1160, 4, 1, 'L'),
    (8684, 1, 3684, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) - 1, 595, 'A', 1, 1160, 5, 1, 'L'),
    (8685, 1, 3685, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) - 1, 596, 'A', 1, 1160, 6, 1, 'L'),
    (8686, 1, 3686, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) - 1, 596, 'A', 1, 1161, 1, 1, 'A'),
    (8687, 1, 3687, TRUNC(ORA_SYSDATE()) - 1, TRUNC(ORA_SYSDATE()) - 1, 591, 'A', 1, 1161, 2, 1, 'L');

INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
    QUANTIDADE_PESO, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) VALUES
    (86801, 8680, 1, 48.6, 48.6, 48.6, 62.9, 'P', NULL),
    (86811, 8681, 1, 30.2, 30.2, 30.2, 62.9, 'P', NULL),
    (86821, 8682, 1, 25.5, 25.5, 25.5, 62.9, 'P', NULL),
    (86831, 8683, 1, 41.0, 41.0, 41.0, 62.9, 'P', NULL),
    (86841, 8684, 1, 18.7, 18.7, 18.7, 62.9, 'P', NULL),
    (86851, 8685, 1, 22.4, 22.4, 22.4, 62.9, 'P', NULL),
    (86861, 8686, 3, 40, 0, 40, 38.5, 'U', NULL),
    (86862, 8686, 1, 250.5, 0, 250.5, 62.9, 'P', 12.5),
    (86871, 8687, 1, 30, 30, 30, 62.9, 'P', NULL);
INSERT INTO TORVA_VEN.ESTOQUE_RESERVADO (ID_ESTOQUE_RESERVADO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_RESERVADA,
    QUANTIDADE_RESERVADA_PESO) VALUES
    (1, 86861, 40, 246), (2, 86862, 20, 250);

-- Two boxes scanned per order of manifest 1160.
INSERT INTO TORVA_VEN.LEITURA_EXPEDICAO (ID_LEITURA_EXPEDICAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA, CODIGO_RASTREABILIDADE,
    CODIGO_PRODUTO, DESCRICAO_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO, DATA_VALIDADE, HORA_LEITURA)
SELECT P.SEQUENCIAL_PEDIDO * 10 + C.N, P.SEQUENCIAL_PEDIDO, 100000 + P.SEQUENCIAL_PEDIDO * 10 + C.N,
       'BR' || P.SEQUENCIAL_PEDIDO || C.N, '1001', 'PICANHA BOVINA RESFRIADA 1,2 KG', 24.35 + C.N,
       TRUNC(ORA_SYSDATE()) - 3, TRUNC(ORA_SYSDATE()) + 27, TRUNC(ORA_SYSDATE()) - 1 + (13 + C.N) / 24.0
  FROM TORVA_VEN.PEDIDO P, (SELECT 1 N UNION ALL SELECT 2) C
 WHERE P.SEQUENCIAL_ROMANEIO = 1160;

-- Every demo order carries a sales region and an agent, as the order register's header reads them.
UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 1, CODIGO_REPRESENTANTE = 31
 WHERE SEQUENCIAL_PEDIDO BETWEEN 8680 AND 8687;
UPDATE TORVA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1 WHERE CODIGO_CLIENTE BETWEEN 591 AND 596;
