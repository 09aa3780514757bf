-- Sales order entry, on a table of the price releases' file (so it runs after it): the currency index a
-- price table is in.
ALTER TABLE TORVA_VEN.TABELA_PRECO ADD COLUMN CODIGO_INDICE NUMBER(5);
