-- Tax classifications of products (NCM) with their IPI rate: the printed order's IPI.
CREATE TABLE TORVA_FIS.CLASSIFICACAO_FISCAL (
    ID_CLASSIFICACAO_FISCAL  NUMBER(10) PRIMARY KEY,
    CODIGO_NCM               VARCHAR2(10),
    ALIQUOTA_IPI             NUMBER(7,4)
);
