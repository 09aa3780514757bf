-- Taxpayer-registry answers kept for a day, per document and state; DATA is the time of storing.
CREATE TABLE TORVA.CACHE_CADASTRO (
    CNPJ  VARCHAR2(20),
    UF    VARCHAR2(2),
    XML   VARCHAR2(4000),
    DATA  DATE DEFAULT (ORA_SYSDATE())
);
CREATE INDEX TORVA.IX_CACHE_CADASTRO ON CACHE_CADASTRO (CNPJ, UF);
