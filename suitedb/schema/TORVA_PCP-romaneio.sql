-- Load manifests: production parameters per company (1 = the company produces to order).

CREATE TABLE TORVA_PCP.PARAMETROS (
    CODIGO_EMPRESA              NUMBER(5) PRIMARY KEY,
    UTILIZA_PRODUCAO_ENCOMENDA  NUMBER(1) DEFAULT 0
);
