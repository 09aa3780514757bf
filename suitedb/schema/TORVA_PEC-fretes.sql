-- Schema TORVA_PEC, freight bill printing: freight bills, cargo natures, rural properties.

-- Rural properties (producers' farms).
CREATE TABLE TORVA_PEC.PROPRIEDADE_RURAL (
    ID_PROPRIEDADE_RURAL  NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE           NUMBER(10),
    DESCRICAO             VARCHAR2(100),
    CODIGO_CIDADE         NUMBER(10),
    INSCRICAO             VARCHAR2(20),
    CNPJ_PROPRIEDADE      VARCHAR2(18)
);

-- Cargo natures of the freight bills.
CREATE TABLE TORVA_PEC.NATUREZA_CARGA (
    CODIGO_NATUREZA_CARGA  NUMBER(5) PRIMARY KEY,
    DESCRICAO              VARCHAR2(60)
);

-- Road freight bills (CTRC). SITUACAO: P pending, I printed, C cancelled. QUEMPAGA: 0 paid, 1 to pay, 3 third party.
CREATE TABLE TORVA_PEC.FRETE_CTRC (
    SEQUENCIAL_FRETE                NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA                  NUMBER(5),
    NUMERO_CTRC                     NUMBER(10),
    SERIE                           VARCHAR2(3),
    DATA_EMISSAO                    DATE,
    SITUACAO                        VARCHAR2(1) DEFAULT 'P',
    CODIGO_NATUREZA_OPERACAO        NUMBER(6,1),
    ID_REMETENTE                    NUMBER(10),
    PROPRIEDADE_RURAL_REMETENTE     NUMBER(1) DEFAULT 0,
    ID_PROPRIEDADE_REMETENTE        NUMBER(10),
    ID_DESTINATARIO                 NUMBER(10),
    PROPRIEDADE_RURAL_DESTINATARIO  NUMBER(1) DEFAULT 0,
    ID_PROPRIEDADE_DESTINATARIO     NUMBER(10),
    ENDERECO_DESTINATARIO           VARCHAR2(100),
    CIDADE_DESTINATARIO             VARCHAR2(60),
    UF_DESTINATARIO                 VARCHAR2(2),
    ID_CONSIGNATARIO                NUMBER(10),
    ENDERECO_CONSIGNATARIO          VARCHAR2(100),
    CIDADE_CONSIGNATARIO            VARCHAR2(60),
    UF_CONSIGNATARIO                VARCHAR2(2),
    QUEMPAGA                        NUMBER(1) DEFAULT 0,
    PESO_FRETE                      NUMBER(15,3),
    VALOR_SUBTOTAL                  NUMBER(15,2),
    VALOR_SEC_CAT                   NUMBER(15,2),
    VALOR_DESPESAS                  NUMBER(15,2),
    VALOR_PEDAGIO                   NUMBER(15,2),
    VALOR_OUTROS                    NUMBER(15,2),
    VALOR_TOTAL                     NUMBER(15,2),
    BASE_CALCULO                    NUMBER(15,2),
    ALIQUOTA                        NUMBER(5,2),
    VALOR_ICMS                      NUMBER(15,2),
    CODIGO_NATUREZA_CARGA           NUMBER(5),
    QTDE_VOLUMES                    NUMBER(10),
    ESPECIE                         VARCHAR2(30),
    PESO_FATURA                     NUMBER(15,3),
    M3_LITROS                       NUMBER(15,3),
    TOTAL_FATURA                    NUMBER(15,2),
    NOTA_SAIDA_TRANSPORTADA         NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA           NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA_FRETE     NUMBER(10),
    OBSERVACAO                      VARCHAR2(1000),
    CODIGO_TRANSPORTADORA           NUMBER(10),
    CODIGO_MOTORISTA                NUMBER(10),
    CODIGO_EQUIPAMENTO              NUMBER(10),
    PLACA_CARRETA                   VARCHAR2(10),
    CIDADE_PLACA                    VARCHAR2(60)
);
CREATE INDEX TORVA_PEC.IX_FRETE_CTRC_EMISSAO ON FRETE_CTRC (CODIGO_EMPRESA, DATA_EMISSAO);
INSERT INTO SUITEDB_SEQUENCE (SEQUENCE_NAME) VALUES ('TORVA_PEC.SQ_FRETE_CTRC');

-- Meat traceability: the farm's postcode and its environmental and tax registrations.
ALTER TABLE TORVA_PEC.PROPRIEDADE_RURAL ADD COLUMN CEP VARCHAR2(9);
ALTER TABLE TORVA_PEC.PROPRIEDADE_RURAL ADD COLUMN NIRF VARCHAR2(20);
ALTER TABLE TORVA_PEC.PROPRIEDADE_RURAL ADD COLUMN NUMERO_CAR VARCHAR2(60);
