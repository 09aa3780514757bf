-- Sales order entry, on a table of the manifest files (so it runs after them): the region of a state that
-- the ICMS groups of the order categories are kept by.
ALTER TABLE TORVA_MAT.ESTADO ADD COLUMN CODIGO_REGIAO_UF VARCHAR2(2);
