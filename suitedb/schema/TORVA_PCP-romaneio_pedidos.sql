-- Sales order entry, on a table of the manifest files (so it runs after them): the company's simplified
-- manual expedition, which the order screens follow.
ALTER TABLE TORVA_PCP.PARAMETROS ADD COLUMN EXPEDICAO_MANUAL_SIMPLIFICADA NUMBER(1);
