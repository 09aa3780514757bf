-- The company's state, sent with the taxpayer-registry consult.
ALTER TABLE TORVA_FIS.EMPRESA ADD COLUMN UF VARCHAR2(2);
