-- Schema TORVA_RH: the right to release a price outside the user's authority bands.
ALTER TABLE TORVA_RH.FUNCIONARIO ADD COLUMN PERMITE_PREC_FORA_FX_LIBERACAO NUMBER(1) DEFAULT 0;
