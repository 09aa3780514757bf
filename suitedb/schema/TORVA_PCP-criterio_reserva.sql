-- Order item reservations: the pallets of the stock; a pallet lies at a warehouse address.
CREATE TABLE TORVA_PCP.PALLET (
    ID_PALLET                 NUMBER(10) PRIMARY KEY,
    -- 'C' closed and 'I' in stock are offered for reservation
    SITUACAO                  VARCHAR2(1),
    ID_ENDERECO_ALMOXARIFADO  NUMBER(10)
);
