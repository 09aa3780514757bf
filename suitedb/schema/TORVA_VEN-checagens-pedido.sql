-- What the order header's posting checks read: the ICMS groups of products (a product's items need a row of
-- ITEM_GRUPO_ICMS for the order's category and destination) and the orders grouped by the platform's
-- grouping program (the grouped order; ITEM_DISTRIBUICAO_PEDIDO holds the orders it took in).
CREATE TABLE TORVA_VEN.GRUPO_ICMS (
    SEQUENCIAL_GRUPO_ICMS  NUMBER(10) PRIMARY KEY,
    CODIGO_GRUPO_ICMS      VARCHAR2(10),
    DESCRICAO              VARCHAR2(60)
);

CREATE TABLE TORVA_VEN.DISTRIBUICAO_PEDIDO (
    ID_DISTRIBUICAO_PEDIDO  NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_PEDIDO       NUMBER(10)
);
CREATE INDEX TORVA_VEN.IX_DISTRIBUICAO_PEDIDO_PEDIDO ON DISTRIBUICAO_PEDIDO (SEQUENCIAL_PEDIDO);
