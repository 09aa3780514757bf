-- Indexes that years of history make necessary, as the production schema has them: a company's weighings
-- by the time of the gross weight and by the day they were made.
CREATE INDEX TORVA_PEC.IX_PESAGEM_EMPRESA_DATA ON PESAGEM (CODIGO_EMPRESA, DATA_PESO_BRUTO);
CREATE INDEX TORVA_PEC.IX_PESAGEM_EMPRESA_CRIACAO ON PESAGEM (CODIGO_EMPRESA, DATA_CRIACAO);
