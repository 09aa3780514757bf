-- E-document parameters per company: the e-document manager's address and account, the route, the certificate.
CREATE TABLE TORVA_NFE.PARAMETROS (
    CODIGO_EMPRESA       NUMBER(5) PRIMARY KEY,
    EDOC_HOST            VARCHAR2(100),
    EDOC_PORTA           VARCHAR2(10),
    EDOC_GRUPO           VARCHAR2(60),
    EDOC_USUARIO         VARCHAR2(60),
    EDOC_SENHA           VARCHAR2(60),
    MENSAGEIRO           VARCHAR2(1),
    CAMINHO_CERTIFICADO  VARCHAR2(255),
    SENHA_CERTIFICADO    VARCHAR2(60)
);
