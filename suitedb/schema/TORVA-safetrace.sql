-- Production units of the group, and the database link to each unit's own database.
CREATE TABLE TORVA.UNIDADE (
    ID_UNIDADE      NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA  NUMBER(5),
    DESCRICAO       VARCHAR2(100),
    DBLINK          VARCHAR2(128)
);
CREATE INDEX TORVA.IX_UNIDADE_EMPRESA ON UNIDADE (CODIGO_EMPRESA);
