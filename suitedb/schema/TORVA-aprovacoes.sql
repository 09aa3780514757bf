-- Schema TORVA: notifications the suite sends its users and customers (a payment link made for an order).
CREATE TABLE TORVA.NOTIFICACAO (
    ID_NOTIFICACAO     INTEGER PRIMARY KEY AUTOINCREMENT,
    TIPO               VARCHAR2(30),
    SEQUENCIAL_PEDIDO  NUMBER(10),
    MENSAGEM           VARCHAR2(500),
    USUARIO            VARCHAR2(30),
    DATA               DATE
);
CREATE INDEX TORVA.IX_NOTIFICACAO_PEDIDO ON NOTIFICACAO (SEQUENCIAL_PEDIDO);
