-- Schema TORVA_RH, freight bill printing: drivers.

-- The driver of a freight bill: his entity (documents, phone) and licence.
ALTER TABLE TORVA_RH.FUNCIONARIO ADD COLUMN ID_ENTIDADE NUMBER(10);
ALTER TABLE TORVA_RH.FUNCIONARIO ADD COLUMN CNH VARCHAR2(20);
