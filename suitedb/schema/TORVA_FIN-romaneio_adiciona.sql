-- Schema TORVA_FIN, what the order register's add-to-manifest dialogs read: the commission types (a
-- representative whose type composes by 'R' "Repasse" is a marchant).

CREATE TABLE TORVA_FIN.TIPO_COMISSAO (
    ID_TIPO_COMISSAO  NUMBER(10) PRIMARY KEY,
    DESCRICAO         VARCHAR2(60),
    COMPOSICAO        VARCHAR2(1)
);
ALTER TABLE TORVA_FIN.REPRESENTANTE ADD COLUMN ID_TIPO_COMISSAO NUMBER(10);
