-- The orders that the TORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO stand-in refuses, with the text it answers (the
-- suite checks the order against its commercial rules; every other order is valid).
CREATE TABLE SUITEDB_PEDIDO_RECUSADO (
    SEQUENCIAL_PEDIDO  NUMBER(10) PRIMARY KEY,
    MENSAGEM           VARCHAR2(250) NOT NULL
);
