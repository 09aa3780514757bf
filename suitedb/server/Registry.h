#pragma once
// The process-wide registry of stored-routine stand-ins, and their SQL faces in a connection: the flat-name
// functions and the dispatchers ORA_CALL (named arguments in, OUT values back as JSON) and ORA_CALLP
// (positional arguments, for procedure calls inside anonymous blocks).
#include "suitedb/suitedb.h"

#include <sqlite3.h>

#include <memory>

namespace suitedb::server {

struct Routine {
    QString name; // upper case, dotted
    std::vector<Param> params;
    ProcedureBody procedure; // set for procedures
    FunctionBody function;   // set for functions
    QString returns;         // a function's declared return type
    TableBody table;         // set for pipelined (table) functions
    QStringList columns;     // a table function's row columns
};

std::shared_ptr<const Routine> findRoutine(const QString& oracleName);
std::vector<std::shared_ptr<const Routine>> allRoutines();
void addRoutine(Routine routine);

// Registers the flat-name functions of every known function and the two dispatchers on one connection.
int registerRoutines(sqlite3* db, Connection* connection);
// A table function as an eponymous virtual table under its flat name; its arguments are hidden columns.
int registerTableFunction(sqlite3* db, Connection* connection, std::shared_ptr<const Routine> routine);

} // namespace suitedb::server
