-- The audit trail of the suite's screens.
CREATE TABLE TORVA.LOG_TORVA (
    USUARIO     VARCHAR2(30),
    DATA        DATE,
    FORM        VARCHAR2(100),
    ACTION      VARCHAR2(100),
    OBSERVACAO  VARCHAR2(4000)
);
