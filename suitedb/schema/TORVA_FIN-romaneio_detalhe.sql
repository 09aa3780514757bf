-- Schema TORVA_FIN: the customer's delivery sequence, the default loading position of its orders.

ALTER TABLE TORVA_FIN.CLIENTE ADD COLUMN SEQUENCIA_ENTREGA NUMBER(10);
