#pragma once
// The suite database stand-in: the "server" of the embedded database. install() puts the server into every
// SQLite connection of the process (Oracle functions, sequences, users, session state, stored-routine
// stand-ins); the other functions make and fill database folders (<folder>/main.db + <folder>/<SCHEMA>.db).
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

namespace suitedb {

// A database folder could not be made or filled.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write refused while a database folder was made or filled: its disk is full, or a folder takes no new file
// or its files no write. What stood there before is left as it was.
class WriteRefused : public Error {
public:
    WriteRefused(bool diskFull, const QString& folder, const std::string& what);
    bool diskFull() const { return diskFull_; }
    // The folder that took no write (on a full disk, the one written to).
    QString folder() const { return folder_; }

private:
    bool diskFull_;
    QString folder_;
};

// An Oracle error raised by a stand-in; reaches the client as "ORA-NNNNN: text".
class OraError : public std::runtime_error {
public:
    OraError(int code, const QString& text);
    int code() const { return code_; }

private:
    int code_;
};

// Registers the server with sqlite3_auto_extension (once per process; further calls do nothing).
void install();

QString demoUser();     // "QUILLORA"
QString demoPassword(); // setting SUITEDB_DEMO_PASSWORD (environment), default "quillora"

// The Oracle schemas, each one file <SCHEMA>.db attached under its name.
const QStringList& schemas();

// A fresh database folder from the DDL of every schema (creates the folder; fails when main.db exists).
void createDatabase(const QString& folder);
// The demo data set, and the demo users (QUILLORA, GERENTE and VENDEDOR, all with demoPassword()).
void loadDemoData(const QString& folder);
// A whole demo database in the folder (its database files replaced): made in a folder beside it and moved
// in when complete, so that a process stopped at any moment leaves no half-made database taken as current.
void makeDemoDatabase(const QString& folder);
// A database file of a folder that cannot be used as it stands. Nothing was changed.
class FileError : public Error {
public:
    enum class Problem {
        Missing,    // the file is not there
        Unreadable, // no database SQLite can read (detail: SQLite's message)
        Busy,       // another connection held it past the sessions' wait (detail: SQLite's message)
        NoTables,   // a database without tables
        Unstamped,  // main.db with tables that no script of this program stamped
        NoUser,     // main.db without the database user (detail: the user's name)
        Unwritable, // the file, its folder or its disk takes no write (detail: SQLite's message)
    };
    FileError(Problem problem, const QString& file, const QString& detail = {}, int code = 0);
    Problem problem() const { return problem_; }
    QString file() const { return file_; } // its path
    QString detail() const { return detail_; }
    int code() const { return code_; } // SQLite's extended result code when SQLite refused it, else 0

private:
    Problem problem_;
    QString file_;
    QString detail_;
    int code_;
};

enum class FolderState {
    Empty,        // no database file: a database can be made there
    Unfinished,   // what a stopped makeDemoDatabase left: it can be made again
    OtherVersion, // main.db's stamp names other scripts (a database made by another version may lack tables
                  // or rows the module reads)
    Current,      // made from the scripts built into this program, every file there and readable
};
// What the folder holds, read without changing it: main.db's stamp (a file another connection holds is waited
// for as the sessions wait), then, when it is current, every schema file a database with tables and, when a
// user is given, that database user in main.db, and last that every file takes a write (tried and undone, so
// a write lock another program holds is waited for too). Throws FileError for a file that cannot be used.
FolderState folderState(const QString& folder, const QString& user = {});
// folderState(folder) == FolderState::Current.
bool isCurrent(const QString& folder);
// Deletes the database files of a folder made by createDatabase (the folder itself stays).
void removeDatabase(const QString& folder);
// Tests: the process forgets the blocks of sequence numbers it reserved, as a process started anew has none
// (the numbers left in them are never given).
void forgetReservedNumbers();

// A database user with a salted password hash (replaces the password of an existing user).
void addUser(const QString& folder, const QString& user, const QString& password);
// Rights answered by TORVA.PKG_TORVA.get_NO_INSERT/UPDATE/DELETE for a user on a screen (true = denied).
void setRights(const QString& folder, const QString& user, const QString& screen, bool noInsert, bool noUpdate,
               bool noDelete);
// Fixture helper: runs a script of statements on the folder with every schema attached (SQLite syntax,
// schema-qualified names). Throws Error with SQLite's message.
void execScript(const QString& folder, const QString& sql);

// A database link LINK to another unit's database: main gets an empty table "SCHEMA.TABLE@LINK" for every
// table of the given schemas, which statements reach as SCHEMA.TABLE@LINK (fill them with execScript).
void addDatabaseLink(const QString& folder, const QString& link, const QStringList& linkedSchemas);

// Tests: from now on the stand-ins' calls on the folder's database are kept in order in the process's memory,
// never written to the database, and read on its connections as main.SUITEDB_CALL_LOG (ID, ROUTINE, USERNAME,
// ARGS as JSON, CALLED_AT); DELETE FROM SUITEDB_CALL_LOG forgets them. Without it no call is kept.
void recordCalls(const QString& folder);
// The file change counter of the folder's main.db: one more for each transaction that changed the file, so
// that tests and benchmarks count the server's own writes; 0 when it cannot be read.
quint32 mainFileChanges(const QString& folder);

// The server clock (SYSDATE) runs this many days off the machine's clock (also ORA_SET_CLOCK_OFFSET(days)).
void setClockOffset(double days);
double clockOffset();
// Now on the server clock, as days since 1899-12-30 (the date storage of the database).
double serverNow();

// ---- stored-routine stand-ins ----
// Values: null, qint64, double, QString, QByteArray (blob); dates are doubles (days since 1899-12-30).
class Connection; // per-connection server state, suitedb/server/Connection.h
enum class Mode { In, Out, InOut };
struct Param {
    QString name; // upper case, e.g. "P_SEQUENCIAL_PEDIDO"
    Mode mode = Mode::In;
    bool hasDefault = false; // may be left out at the end of a call
};
using Args = std::vector<QVariant>; // one value per declared parameter, in declared order
// A procedure reads its IN values and writes its OUT / IN OUT values into args.
using ProcedureBody = std::function<void(Connection&, Args& args)>;
using FunctionBody = std::function<QVariant(Connection&, const Args& args)>;

// Oracle names ("TORVA.PKG_TORVA.SET_EMPRESA"), matched without regard to case. Functions are also SQL
// functions under the flat name (TORVA__PKG_TORVA__GET_EMPRESA). Registrations reach connections opened
// afterwards. Registering a name again replaces it.
void registerProcedure(const QString& oracleName, std::vector<Param> params, ProcedureBody body);
// A function declares the Oracle type it returns ("NUMBER", "INTEGER", "VARCHAR2", "DATE"): SQLite has
// none for a call, and clients type a result column by it (ORA_FUNCTION_RETURN('SCHEMA.PKG.FUNC')).
void registerFunction(const QString& oracleName, std::vector<Param> params, const char* returns, FunctionBody body);
// A pipelined function, read as SELECT ... FROM TABLE(SCHEMA.PKG.FUNC(args)): the body answers its rows,
// each with one value per column. Its arguments must all be given.
using TableBody = std::function<std::vector<std::vector<QVariant>>(Connection&, const Args& args)>;
void registerTableFunction(const QString& oracleName, std::vector<Param> params, QStringList columns, TableBody body);
// The flat SQL name of an Oracle routine name: dots become "__", upper case.
QString flatName(const QString& oracleName);

} // namespace suitedb
