-- Schema TORVA_FIN: what the manifest detail reads of a customer (delivery sequence, contacts, postal data).

ALTER TABLE TORVA_FIN.CLIENTE ADD COLUMN SEQUENCIA_ENTREGA NUMBER(10);

-- The customer's contacts and post box, read with the orders of a load (its city and postcode come with the
-- order editor's columns).
ALTER TABLE TORVA_FIN.CLIENTE ADD COLUMN E_MAIL VARCHAR2(100);
ALTER TABLE TORVA_FIN.CLIENTE ADD COLUMN FONE VARCHAR2(20);
ALTER TABLE TORVA_FIN.CLIENTE ADD COLUMN FAX VARCHAR2(20);
ALTER TABLE TORVA_FIN.CLIENTE ADD COLUMN CAIXA_POSTAL VARCHAR2(10);
