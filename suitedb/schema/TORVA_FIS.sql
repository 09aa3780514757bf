-- Schema TORVA_FIS: companies and tax.
-- Session-private: TORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO,
-- DESCRICAO_ERRO) lives in each connection's temp schema.

CREATE TABLE TORVA_FIS.EMPRESA (
    CODIGO_EMPRESA  NUMBER(5) PRIMARY KEY,
    RAZAO_SOCIAL    VARCHAR2(100),
    RAMO_ATIVIDADE  VARCHAR2(30),
    LOGOTIPO        BLOB,
    -- The sender settings of the company's e-mails.
    SMTP                           VARCHAR2(255),
    PORTA                          NUMBER(5),
    POP3                           NUMBER(5),
    MAIL_FATURAMENTO_SAIDA         VARCHAR2(255),
    SENHA_FATURAMENTO              VARCHAR2(255),
    UTILIZA_AUTENTICACAO_SERVIDOR  NUMBER(1) DEFAULT 0,
    POSSUI_CONEXAO_SEGURA_SSL      NUMBER(1) DEFAULT 0
);

-- The company's postcode: its city is a monitored trip's origin.
ALTER TABLE TORVA_FIS.EMPRESA ADD COLUMN CEP VARCHAR2(9);
-- The federal inspection number and the city of a slaughterhouse (meat traceability).
ALTER TABLE TORVA_FIS.EMPRESA ADD COLUMN SIF VARCHAR2(10);
ALTER TABLE TORVA_FIS.EMPRESA ADD COLUMN CIDADE VARCHAR2(60);
-- 1: the company's sales bear IPI (the printed order's rates).
ALTER TABLE TORVA_FIS.EMPRESA ADD COLUMN INCIDE_IPI NUMBER(1);
