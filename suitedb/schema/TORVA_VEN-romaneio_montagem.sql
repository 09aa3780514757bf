-- Load assembly, on a table of the manifest files (so it runs after them): the return bulletin of a
-- re-delivery's control row.
ALTER TABLE TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS ADD COLUMN ID_BOLETIM_OCORRENCIA_DEV NUMBER(10);
