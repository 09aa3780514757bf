-- Schema TORVA_VEN, transshipment sub-manifests: a carrier's freight methods per company. A sub-manifest's
-- carrier needs a transshipment method for its company.
CREATE TABLE TORVA_VEN.TRANSPORTADORA_FRETE_VENDA (
    SEQUENCIAL_TRANSPORTADORA  NUMBER(10) NOT NULL,
    CODIGO_EMPRESA             NUMBER(5) NOT NULL,
    ID_CALCULO_TRANSBORDO      NUMBER(10),
    PRIMARY KEY (SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA)
);
