-- What the stand-in of TORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE answers for a customer (no row: it refreshes
-- and answers 1): RESPOSTAS, a comma-separated list of answers taken one per call (the last one stays);
-- FALHA 1 makes every call raise.
CREATE TABLE SUITEDB_HIST_CREDITO_RESPOSTA (
    CODIGO_CLIENTE  NUMBER(10) PRIMARY KEY,
    RESPOSTAS       VARCHAR2(100),
    FALHA           NUMBER(1) DEFAULT 0
);
