-- The right to release a manifest whose customers could not be consulted.
ALTER TABLE TORVA_RH.FUNCIONARIO ADD COLUMN LIBERA_PEDIDO_SEM_SINTEGRA NUMBER(1) DEFAULT 0;
