-- Schema TORVA, freight bill printing: cities.

-- Cities.
CREATE TABLE TORVA.CIDADE (
    CODIGO_CIDADE  NUMBER(10) PRIMARY KEY,
    NOME           VARCHAR2(60),
    UF             VARCHAR2(2)
);
