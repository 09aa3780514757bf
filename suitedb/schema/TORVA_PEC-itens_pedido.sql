-- Order items: the slaughter destinations an item may carry.
CREATE TABLE TORVA_PEC.DESTINO_ABATE (
    ID_DESTINO_ABATE  NUMBER(10) PRIMARY KEY,
    DESCRICAO         VARCHAR2(60)
);
