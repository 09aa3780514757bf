-- The manifest detail: states, freight modalities, transport operation kinds, the fleet's usual crew and
-- capacities, and the company's default carrier.
INSERT INTO TORVA_MAT.ESTADO (UF, NOME) VALUES
    ('.', 'Exterior'), ('GO', 'Goiás'), ('MG', 'Minas Gerais'), ('MS', 'Mato Grosso do Sul'), ('MT', 'Mato Grosso'),
    ('PR', 'Paraná'), ('RS', 'Rio Grande do Sul'), ('SC', 'Santa Catarina'), ('SP', 'São Paulo');

INSERT INTO TORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES
    (0, 'Contratação do Frete por conta do Remetente (CIF)'),
    (1, 'Contratação do Frete por conta do Destinatário (FOB)'),
    (2, 'Contratação do Frete por conta de Terceiros'),
    (3, 'Transporte Próprio por conta do Remetente'),
    (4, 'Transporte Próprio por conta do Destinatário'),
    (9, 'Sem Ocorrência de Transporte');

INSERT INTO TORVA_VEN.TIPO_OPERACAO_TRANSP (ID_TIPO_OPERACAO_TRANSP, CODIGO_INTEGRACAO_MULTICTE, DESCRICAO) VALUES
    (1, '01', 'Transferência'), (2, '02', 'Distribuição');

INSERT INTO TORVA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) VALUES
    (901, 901, 902);

UPDATE TORVA_FRO.EQUIPAMENTO SET UF_PLACA = 'MS', CONDICAO_EQUIPAMENTO = 'P', CAPACIDADE_CARGA = 14000, CAPACIDADE_M3 = 48
 WHERE CODIGO_EQUIPAMENTO IN (901, 902);
UPDATE TORVA_VEN.TRANSPORTADORA SET CAPACIDADE_CARGA = 12000, CAPACIDADE_M3 = 40, PLACA_VEICULO = 'RSA2B34', UF_PLACA = 'MS'
 WHERE SEQUENCIAL_TRANSPORTADORA = 2;
UPDATE TORVA_VEN.PARAMETROS SET SEQUENCIAL_TRANSPORTADORA = 1, HORA_SAIDA_FATURAMENTO = 1
 WHERE CODIGO_EMPRESA = 1;

-- The demo user may take orders off the company's manifests.
INSERT INTO TORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM (CODIGO_EMPRESA, USUARIO) VALUES (1, 'QUILLORA');
