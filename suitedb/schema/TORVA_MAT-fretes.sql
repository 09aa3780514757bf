-- Schema TORVA_MAT, freight bill printing: outgoing invoices.

-- Outgoing invoices (the columns the freight bills read).
CREATE TABLE TORVA_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA  NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA         NUMBER(5),
    NOTA_SAIDA             NUMBER(10),
    DATA_EMISSAO           DATE,
    VALOR_TOTAL            NUMBER(15,2),
    CODIGO_CLIENTE         NUMBER(10)
);
