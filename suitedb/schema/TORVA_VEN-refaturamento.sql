-- The lines of a return-occurrence bulletin: what came back, of which sold item, at which price and why,
-- and the customer it is to be re-invoiced to (none: any).
CREATE TABLE TORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (
    ID_BOLETIM_OCORRENCIA_DEV_ITEM  NUMBER(10) PRIMARY KEY,
    ID_BOLETIM_OCORRENCIA_DEV       NUMBER(10) NOT NULL,
    SEQUENCIAL_ITEM_PEDIDO          NUMBER(10),
    SEQUENCIAL_PRODUTO              NUMBER(10),
    QUANTIDADE                      NUMBER(15,4),
    PESO                            NUMBER(15,4),
    VALOR_UNITARIO                  NUMBER(15,4),
    CODIGO_UNIDADE_MEDIDA           VARCHAR2(3),
    CODIGO_MOTIVO_DEVOLUCAO_VENDA   NUMBER(5),
    CLIENTE_DESTINO_REFATURAMENTO   NUMBER(10)
);
CREATE INDEX TORVA_VEN.IX_BOLETIM_OCORRENCIA_ITEM ON BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV);
