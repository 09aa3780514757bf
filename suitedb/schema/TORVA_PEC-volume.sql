-- Indexes that years of history make necessary, as the production schema has them: a company's weighings
-- by the time of the gross weight.
CREATE INDEX TORVA_PEC.IX_PESAGEM_EMPRESA_DATA ON PESAGEM (CODIGO_EMPRESA, DATA_PESO_BRUTO);
