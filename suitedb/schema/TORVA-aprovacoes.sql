-- Schema TORVA: notifications the suite sends its users and customers (a payment link made for an order).
CREATE TABLE TORVA.NOTIFICACAO (
    ID_NOTIFICACAO     INTEGER PRIMARY KEY AUTOINCREMENT,
    TIPO               VARCHAR2(30),
    SEQUENCIAL_PEDIDO  NUMBER(10),
    MENSAGEM           VARCHAR2(4000),
    USUARIO            VARCHAR2(30),
    DATA               DATE,
    -- The e-mail queue that the suite's dispatcher sends (ENVIADO 0 until sent).
    ID_PROCESSO_NOTIFICACAO  NUMBER(10),
    DATA_CRIACAO             DATE,
    USUARIO_CRIACAO          VARCHAR2(30),
    REMETENTE                VARCHAR2(255),
    DESTINATARIO             VARCHAR2(1000),
    ASSUNTO                  VARCHAR2(255),
    ENVIADO                  NUMBER(1) DEFAULT 0,
    TABELA                   VARCHAR2(61),
    CHAVE                    VARCHAR2(100),
    CODIGO_EMPRESA           NUMBER(5)
);
CREATE INDEX TORVA.IX_NOTIFICACAO_PEDIDO ON NOTIFICACAO (SEQUENCIAL_PEDIDO);
