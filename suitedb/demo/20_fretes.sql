-- Demo data: road freight bills (the host's "Fretes" list and the module's two print editions), with
-- a rural sender and a rural recipient, a bill to pay on an invoice with bank-slip receivables and
-- remarks on two lines. Emission dates lie in the days before the database is made.

INSERT INTO TORVA.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES
    (5002704, 'Campo Grande', 'MS'),
    (5003702, 'Dourados', 'MS'),
    (3550308, 'São Paulo', 'SP'),
    (5103403, 'Cuiabá', 'MT');

INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, CODIGO_CIDADE, CPF_CNPJ, RG_INSCRICAO, TELEFONE) VALUES
    (901, 'Agropecuária Boa Vista Ltda', 'Av. Afonso Pena, 1200', 5002704, '03.456.789/0001-12', '28.345.678-9', '(67) 3321-4000'),
    (902, 'João Pereira da Silva', 'Rua Hayel Bon Faker, 45', 5003702, '123.456.789-09', '1.234.567 SSP/MS', '(67) 99876-1234'),
    (903, 'Distribuidora Central de Alimentos Ltda', 'Rua da Mooca, 3300', 3550308, '45.678.901/0001-34', '110.234.567.118', '(11) 2692-1000'),
    (904, 'Maria Aparecida Souza', 'Av. Getúlio Vargas, 800', 5103403, '987.654.321-00', '2.345.678 SSP/MT', '(65) 99123-4567'),
    (905, 'Frigorífico Quillora Ltda - Filial Cuiabá', NULL, 5103403, '12.345.678/0002-71', '13.123.456-0', NULL),
    (906, 'Carlos Alberto Nunes', 'Rua Ceará, 77', 5002704, '321.654.987-11', '876.543 SSP/MS', '(67) 99911-2233');

INSERT INTO TORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CODIGO_CIDADE, INSCRICAO, CNPJ_PROPRIEDADE) VALUES
    (1, 902, 'Fazenda Santa Luzia', 5003702, '28.765.432-1', NULL),
    (2, 904, 'Sítio Boa Esperança', 5103403, '13.876.543-2', '12.987.654/0001-55');

INSERT INTO TORVA_PEC.NATUREZA_CARGA (CODIGO_NATUREZA_CARGA, DESCRICAO) VALUES
    (1, 'Bovinos vivos'),
    (2, 'Carne resfriada');

INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, DATA_EMISSAO) VALUES
    (7001, 1, 4521, julianday('now', 'start of day') - 2415018.5 - 6),
    (7002, 1, 4530, julianday('now', 'start of day') - 2415018.5 - 5),
    (7003, 1, 4533, julianday('now', 'start of day') - 2415018.5 - 4);

INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, DESCRICAO, TIPO) VALUES
    (1, 'À vista', 'AV'),
    (2, 'Boleto bancário', 'BL');

INSERT INTO TORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO, CODIGO_EMPRESA, CODIGO_ESPECIE, VALOR, DATA_VENCIMENTO) VALUES
    (801, 1, 2, 1850.00, julianday('now', 'start of day') - 2415018.5 + 25),
    (802, 1, 1, 640.00, julianday('now', 'start of day') - 2415018.5 - 4);

INSERT INTO TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO, SEQUENCIAL_NOTA_SAIDA) VALUES
    (801, 7002),
    (802, 7003);

INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CODIGO_CIDADE, CGC, TELEFONE) VALUES
    (1, 'Transportes Rápido Pantanal Ltda', 'Rod. BR-163, km 475', 5002704, '07.654.321/0001-98', '(67) 3388-5500');

INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, CNH) VALUES
    (901, 'Carlos Alberto Nunes', NULL, 906, '04512378901');

INSERT INTO TORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, ATIVO_INATIVO) VALUES
    (901, 'Caminhão Volvo FH 540', 'HQK4F21', 'A');

INSERT INTO TORVA_PEC.FRETE_CTRC (SEQUENCIAL_FRETE, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO, SITUACAO,
    CODIGO_NATUREZA_OPERACAO, ID_REMETENTE, PROPRIEDADE_RURAL_REMETENTE, ID_PROPRIEDADE_REMETENTE,
    ID_DESTINATARIO, PROPRIEDADE_RURAL_DESTINATARIO, ID_PROPRIEDADE_DESTINATARIO,
    ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, UF_DESTINATARIO,
    ID_CONSIGNATARIO, ENDERECO_CONSIGNATARIO, CIDADE_CONSIGNATARIO, UF_CONSIGNATARIO,
    QUEMPAGA, PESO_FRETE, VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO, VALOR_OUTROS, VALOR_TOTAL,
    BASE_CALCULO, ALIQUOTA, VALOR_ICMS, CODIGO_NATUREZA_CARGA, QTDE_VOLUMES, ESPECIE, PESO_FATURA, M3_LITROS,
    TOTAL_FATURA, NOTA_SAIDA_TRANSPORTADA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_SAIDA_FRETE, OBSERVACAO,
    CODIGO_TRANSPORTADORA, CODIGO_MOTORISTA, CODIGO_EQUIPAMENTO, PLACA_CARRETA, CIDADE_PLACA) VALUES
    (1, 1, 123, '1', julianday('now', 'start of day') - 2415018.5 - 6, 'P', 5353,
     901, 0, NULL, 903, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     0, 12500, 1500.00, 15.00, 35.50, 42.00, 10.00, 1602.50, 1602.50, 12, 192.30,
     2, 480, 'Caixas', 12480.5, 38.4, 96500.00, NULL, 7001, NULL, 'Carga refrigerada a 0 °C.',
     1, 901, 901, 'HQK4F22', 'Campo Grande'),
    (2, 1, 124, '1', julianday('now', 'start of day') - 2415018.5 - 5, 'P', 6352,
     902, 1, 1, 903, 0, NULL, NULL, NULL, NULL, 905, 'Av. Fernando Corrêa, 3500', 'Cuiabá', 'MT',
     1, 18000, 1800.00, 18.00, 20.00, 56.00, 0, 1894.00, 1894.00, 7, 132.58,
     1, 36, 'Cabeças', 18000, NULL, 154000.00, 315, NULL, 7002, 'Gado para abate.' || char(13, 10) || 'Descarregar no curral 2.',
     1, 901, 901, NULL, 'Campo Grande'),
    (3, 1, 125, '1', julianday('now', 'start of day') - 2415018.5 - 4, 'P', 6352.1,
     901, 0, NULL, 904, 1, 2, 'Estrada do Cerrado, km 12', NULL, NULL, NULL, NULL, NULL, NULL,
     3, 9000, 980.00, 9.80, 0, 28.00, 0, 1017.80, 1017.80, 12, 122.14,
     2, 300, 'Caixas', 9000, 22.5, 71250.00, NULL, 7003, 7003, NULL,
     1, 901, 901, 'HQK4F22', 'Campo Grande'),
    (4, 1, 126, '1', julianday('now', 'start of day') - 2415018.5 - 3, 'I', 6352,
     902, 1, 1, 904, 1, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     0, 15000, 1400.00, 14.00, 0, 40.00, 0, 1454.00, 1454.00, 12, 174.48,
     1, 28, 'Cabeças', 15000, NULL, 128800.00, 320, NULL, NULL, 'Animais vacinados.',
     1, 901, 901, NULL, 'Campo Grande'),
    (5, 1, 127, '1', julianday('now', 'start of day') - 2415018.5 - 2, 'C', 5353,
     901, 0, NULL, 903, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     0, 8000, 900.00, 9.00, 0, 21.00, 0, 930.00, 930.00, 12, 111.60,
     2, 250, 'Caixas', 8000, 18.0, 61000.00, 4540, NULL, NULL, 'Cancelado: pedido desfeito.',
     1, 901, 901, NULL, 'Campo Grande');
