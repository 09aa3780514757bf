-- Load manifests: sales regions.

CREATE TABLE TORVA_FIN.REGIAO_VENDA (
    SEQUENCIAL_REGIAO_VENDA  NUMBER(10) PRIMARY KEY,
    NOME                     VARCHAR2(60)
);
