-- Schema TORVA_FIN: credit-limit change requests. The approval, outside the module, fills the second group
-- of columns; the module files, changes and deletes requests.
CREATE TABLE TORVA_FIN.LIMITE_SOLICITACAO (
    ID_LIMITE_SOLICITACAO        NUMBER(10) PRIMARY KEY,
    CODIGO_CLIENTE               NUMBER(10) NOT NULL,
    DATA                         DATE NOT NULL,
    USUARIO                      VARCHAR2(30),
    VALOR_SOLICITADO             NUMBER(15,2),
    MOTIVO                       VARCHAR2(255),
    SITUACAO                     VARCHAR2(1) DEFAULT 'P',
    ORIGEM                       VARCHAR2(2),
    DATA_SITUACAO                DATE,
    VALOR_ANTERIOR               NUMBER(15,2),
    VALOR_APROVADO               NUMBER(15,2),
    VALOR_RECOMENDADO            NUMBER(15,2),
    OBSERVACAO                   VARCHAR2(255),
    SEQUENCIAL_SITUACAO_CLIENTE  NUMBER(10),
    SITUACAO_APROVADA            VARCHAR2(1),
    DATA_APROVACAO               DATE,
    USUARIO_APROVACAO            VARCHAR2(30)
);
CREATE INDEX TORVA_FIN.IX_LIMITE_SOLICITACAO_DATA ON LIMITE_SOLICITACAO (DATA);
CREATE INDEX TORVA_FIN.IX_LIMITE_SOLICITACAO_CLIENTE ON LIMITE_SOLICITACAO (CODIGO_CLIENTE, DATA);
INSERT INTO SUITEDB_SEQUENCE (SEQUENCE_NAME) VALUES ('TORVA_FIN.SQ_LIMITE_SOLICITACAO');

-- The order limit of a customer; a chain's limit is its head office's (the customer whose CGC is the
-- others' CGC_MATRIZ).
ALTER TABLE TORVA_FIN.CLIENTE ADD COLUMN LIMITE_PEDIDO NUMBER(15,2);
