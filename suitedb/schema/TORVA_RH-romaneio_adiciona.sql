-- Schema TORVA_RH: the employee's right to assemble manifests from the order register.

ALTER TABLE TORVA_RH.FUNCIONARIO ADD COLUMN PERMITE_GERAR_ROM_TELA_PEDIDO NUMBER(1) DEFAULT 0;
