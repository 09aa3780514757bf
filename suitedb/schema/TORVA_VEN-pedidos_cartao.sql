-- Card payment links of an order (the order's link and card columns come with order entry): how items are
-- packed (loose items are described by their weighed quantity), the card transaction history and the
-- meanings of the acquirer's answer codes.

ALTER TABLE TORVA_VEN.ITEM_PEDIDO ADD COLUMN EMBALAGEM VARCHAR2(1);

CREATE TABLE TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (
    ID_HISTORICO_TRANSACAO_CARTAO  NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_PEDIDO              NUMBER(10) NOT NULL,
    OPERACAO                       VARCHAR2(1),
    DATA                           DATE,
    DATA_EVENTO                    DATE,
    VIGENCIA_AUTORIZACAO           DATE,
    VALOR                          NUMBER(15,2),
    STATUS                         NUMBER(2),
    BANDEIRA                       VARCHAR2(30),
    CODIGO_AUTORIZACAO             VARCHAR2(30),
    LINK_PREAUTORIZACAO            VARCHAR2(500),
    MOTIVO                         VARCHAR2(10)
);
CREATE INDEX TORVA_VEN.IX_HIST_TRANSACAO_CARTAO_PED ON HISTORICO_TRANSACAO_CARTAO (SEQUENCIAL_PEDIDO, OPERACAO);
INSERT INTO SUITEDB_SEQUENCE (SEQUENCE_NAME) VALUES ('TORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO');

CREATE TABLE TORVA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (
    CODIGO_RESPOSTA  VARCHAR2(10) PRIMARY KEY,
    SIGNIFICADO      VARCHAR2(4000)
);
