-- The employee's right to see and charge the freight of an order.
ALTER TABLE TORVA_RH.FUNCIONARIO ADD COLUMN VISUALIZA_FRETE_PEDIDO NUMBER(1);
