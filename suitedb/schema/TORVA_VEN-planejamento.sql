-- Schema TORVA_VEN, what the register's day planning reads: the customers' delivery windows, and the
-- company's orders still waiting for a manifest.

CREATE TABLE TORVA_VEN.JANELA_ENTREGA (
    ID_JANELA_ENTREGA  NUMBER(10) PRIMARY KEY,
    DESCRICAO          VARCHAR2(60),
    ATIVO              NUMBER(1) DEFAULT 1
);

-- With the state, the orders cancelled before a load (years of them) are passed over in the index.
CREATE INDEX TORVA_VEN.IX_PEDIDO_EMPRESA_ROMANEIO ON PEDIDO (CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO);
