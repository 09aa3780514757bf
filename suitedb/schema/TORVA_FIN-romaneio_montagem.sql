-- Load assembly, on a table of the manifest files (so it runs after them): the sales sector of a region.
ALTER TABLE TORVA_FIN.REGIAO_VENDA ADD COLUMN SEQUENCIAL_SETOR_VENDA NUMBER(10);
