-- Load manifests: the company's tax number and the transport-bill orders a manifest may name.

ALTER TABLE TORVA_FIS.EMPRESA ADD COLUMN CGC VARCHAR2(18);

-- SITUACAO: 'P' pending, 'A' open, 'F' closed, 'C' cancelled. SALDO is what the stand-in of
-- TORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE answers.
CREATE TABLE TORVA_FIS.CTE_PEDIDO (
    ID_CTE_PEDIDO   NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA  NUMBER(5),
    ID_EMITENTE     NUMBER(10),
    ID_REMETENTE    NUMBER(10),
    DATA_EMISSAO    DATE,
    SITUACAO        VARCHAR2(1),
    SALDO           NUMBER(15,2)
);
