-- The stand-in's own credit figures per customer, read by the TORVA_FIN.PKG_CLIENTE stand-ins (the suite
-- computes them from its receivables and orders).
CREATE TABLE SUITEDB_CREDITO_CLIENTE (
    CODIGO_CLIENTE     NUMBER(10) PRIMARY KEY,
    LIMITE_CREDITO     NUMBER(15,2),
    VALOR_DEBITO       NUMBER(15,2),
    PEDIDOS_PENDENTES  NUMBER(15,2)
);
