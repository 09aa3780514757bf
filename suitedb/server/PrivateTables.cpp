// Oracle global temporary tables: each connection gets its own copy in its temp schema, named
// <SCHEMA>__<TABLE>, so two sessions never see each other's rows; and DUAL.
#include "suitedb/server/Builtins.h"

namespace suitedb::server {

namespace {

// The script can run again on the same connection: each CREATE has IF NOT EXISTS, and the insert
// into DUAL keeps it at one row. The trigger calls TO_DATE and TO_NUMBER, so these must be
// registered before a row with text in DATA or NUMERO is inserted. It runs after the insert, when
// the columns' numeric affinity has already turned "12" into a number; "12,5" is still text and is
// converted here.
const char* const kPrivateTables = R"SQL(
-- Oracle's one-row table, read from memory as Oracle's is: a statement on DUAL alone waits for no file that
-- another program holds (the error window's translation of that very failure among them).
CREATE TEMP TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1));
INSERT INTO temp.DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM temp.DUAL);

CREATE TEMP TABLE IF NOT EXISTS TORVA__CLAUSULA_IN (
    CHAVE     NUMBER(10),
    NUMERO    NUMBER,
    DATA      DATE,
    CARACTER  VARCHAR2(4000)
);
-- Values arrive as text in the session's formats ("dd/mm/yyyy", "12,5"); the server converts them.
CREATE TEMP TRIGGER IF NOT EXISTS TORVA__CLAUSULA_IN_TEXT AFTER INSERT ON TORVA__CLAUSULA_IN
WHEN typeof(NEW.DATA) = 'text' OR typeof(NEW.NUMERO) = 'text'
BEGIN
    UPDATE TORVA__CLAUSULA_IN
       SET DATA = CASE WHEN typeof(DATA) = 'text' THEN TO_DATE(DATA) ELSE DATA END,
           NUMERO = CASE WHEN typeof(NUMERO) = 'text' THEN TO_NUMBER(REPLACE(NUMERO, ',', '.')) ELSE NUMERO END
     WHERE rowid = NEW.rowid;
END;

CREATE TEMP TABLE IF NOT EXISTS TORVA_FIS__INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA  NUMBER(5),
    DATA            DATE,
    CHAVE           VARCHAR2(100),
    ESPECIE         VARCHAR2(30),
    DOCUMENTO       VARCHAR2(60),
    DESCRICAO_ERRO  VARCHAR2(4000)
);
-- What the failed accounting posting of this session found; grava_inconsistencia copies it.
CREATE TEMP TABLE IF NOT EXISTS SUITEDB__INCONSISTENCIA_PENDENTE (
    CODIGO_EMPRESA  NUMBER(5),
    DATA            DATE,
    CHAVE           VARCHAR2(100),
    ESPECIE         VARCHAR2(30),
    DOCUMENTO       VARCHAR2(60),
    DESCRICAO_ERRO  VARCHAR2(4000)
);
)SQL";

} // namespace

// Statements run in order and stop at the first failure, whose SQLite code is returned; no message
// text is collected.
int createPrivateTables(sqlite3* db) { return sqlite3_exec(db, kPrivateTables, nullptr, nullptr, nullptr); }

} // namespace suitedb::server
