-- Sales order entry: the fiscal document models an order category issues.
CREATE TABLE TORVA_FIS.MODELO_DOCUMENTO_EFD (
    ID_MODELO_DOCUMENTO_EFD  NUMBER(10) PRIMARY KEY,
    CODIGO                   VARCHAR2(2),
    DESCRICAO                VARCHAR2(60)
);
