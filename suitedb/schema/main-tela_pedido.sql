-- The payment species that the TORVA_FIN.PKG_ESPECIE_COBRANCA stand-in refuses with a payment condition
-- (the suite decides it from the species' and condition's own rules; every other pair is allowed).
CREATE TABLE SUITEDB_ESPECIE_RECUSADA (
    ID_ESPECIE_COBRANCA            NUMBER(10) NOT NULL,
    SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL,
    PRIMARY KEY (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO)
);
