-- Schema TORVA_FIS: the freight modalities of the electronic invoice.

CREATE TABLE TORVA_FIS.MODALIDADE_FRETE_NFE (
    CODIGO_MODALIDADE_FRETE  NUMBER(1) PRIMARY KEY,
    DESCRICAO                VARCHAR2(120)
);
