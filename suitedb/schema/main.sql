-- The server's own tables (main.db): what Oracle keeps in its dictionary.

-- Oracle's one-row table, for other programs on the file (the server's connections read their own, in temp).
CREATE TABLE main.DUAL (DUMMY VARCHAR2(1));
INSERT INTO main.DUAL (DUMMY) VALUES ('X');

-- Database users; the password is kept as SHA-256(salt || password), never in the clear.
CREATE TABLE SUITEDB_USER (
    USERNAME       VARCHAR2(30) PRIMARY KEY,
    USER_ID        NUMBER(10) NOT NULL UNIQUE,
    SALT           BLOB NOT NULL,
    PASSWORD_HASH  BLOB NOT NULL
);

-- Sequences: schema-qualified names, matched without regard to case.
CREATE TABLE SUITEDB_SEQUENCE (
    SEQUENCE_NAME  VARCHAR2(61) PRIMARY KEY COLLATE NOCASE,
    START_WITH     NUMBER(19) NOT NULL DEFAULT 1,
    INCREMENT_BY   NUMBER(19) NOT NULL DEFAULT 1,
    LAST_VALUE     NUMBER(19)
);

-- Screen rights answered by TORVA.PKG_TORVA.get_NO_INSERT/UPDATE/DELETE (1 = denied).
CREATE TABLE SUITEDB_RIGHT (
    USERNAME   VARCHAR2(30) NOT NULL,
    SCREEN     VARCHAR2(100) NOT NULL COLLATE NOCASE,
    NO_INSERT  NUMBER(1) NOT NULL DEFAULT 0,
    NO_UPDATE  NUMBER(1) NOT NULL DEFAULT 0,
    NO_DELETE  NUMBER(1) NOT NULL DEFAULT 0,
    PRIMARY KEY (USERNAME, SCREEN)
);
