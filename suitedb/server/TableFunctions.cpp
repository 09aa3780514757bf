// Pipelined functions as SQLite table-valued functions: an eponymous-only virtual table per routine, whose
// hidden columns take the call's arguments in declared order; the body runs once per scan.
#include "suitedb/server/Connection.h"
#include "suitedb/server/Registry.h"
#include "suitedb/server/Values.h"

#include <cstring>

namespace suitedb::server {

namespace {

// Given to SQLite as both method table and aux pointer, so it must stay at its address until
// SQLite calls the destructor set in registerTableFunction.
struct Module {
    sqlite3_module module{};
    Connection* connection;
    std::shared_ptr<const Routine> routine;
};

// base comes first, as the callbacks cast SQLite's sqlite3_vtab pointer straight back to Table;
// Cursor follows the same rule.
struct Table {
    sqlite3_vtab base{};
    Module* owner;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    Args args;
    std::vector<std::vector<QVariant>> rows;
    size_t row = 0;
};

void setError(sqlite3_vtab* vtab, const char* text)
{
    // SQLite releases zErrMsg with sqlite3_free, so the text must come from its own allocator. The
    // %s keeps percent signs in a message from being read as formats.
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", text);
}

// Declares the row columns first and the parameters after them as HIDDEN; xBestIndex and xColumn
// tell the two apart by this order alone. Columns ID and NAME with parameter P_DAY give CREATE
// TABLE x("ID", "NAME", "P_DAY" HIDDEN).
int xConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**)
{
    auto* m = static_cast<Module*>(aux);
    QStringList cols;
    for (const QString& c : m->routine->columns)
        cols << QLatin1Char('"') + c.toUpper() + QLatin1Char('"');
    for (const Param& p : m->routine->params)
        cols << QLatin1Char('"') + p.name + QStringLiteral("\" HIDDEN");
    const QByteArray ddl = QStringLiteral("CREATE TABLE x(%1)").arg(cols.join(QLatin1String(", "))).toUtf8();
    const int rc = sqlite3_declare_vtab(db, ddl.constData());
    if (rc != SQLITE_OK)
        return rc;
    auto* t = new Table;
    t->owner = m;
    *out = &t->base;
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<Table*>(vtab);
    return SQLITE_OK;
}

// Every argument column must be bound by equality; they reach xFilter in declared order.
int xBestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    const auto* t = reinterpret_cast<Table*>(vtab);
    const int first = int(t->owner->routine->columns.size());
    const int count = int(t->owner->routine->params.size());
    std::vector<int> constraintOf(size_t(count), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn < first || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // The argument depends on a table that this join order reads later. SQLITE_CONSTRAINT
        // rejects just this plan and lets the planner try another, where an error would fail the
        // statement.
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        constraintOf[size_t(c.iColumn - first)] = i;
    }
    for (int p = 0; p < count; ++p) {
        if (constraintOf[size_t(p)] < 0) {
            setError(vtab, "ORA-06553: PLS-306: wrong number or types of arguments in call");
            return SQLITE_ERROR;
        }
        // argvIndex counts from 1: with two row columns, the constraint on column 3 is parameter 1
        // and arrives in xFilter as argv[1].
        info->aConstraintUsage[constraintOf[size_t(p)]].argvIndex = p + 1;
        // Asks SQLite not to test the equality again; NULL never equals NULL, so the test would
        // drop the rows of a call with a NULL argument.
        info->aConstraintUsage[constraintOf[size_t(p)]].omit = 1;
    }
    info->estimatedCost = 1;
    info->estimatedRows = 1;
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = &(new Cursor)->base;
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor* cur)
{
    delete reinterpret_cast<Cursor*>(cur);
    return SQLITE_OK;
}

// Runs the body to its end and keeps its rows in the cursor, which xNext, xEof and xColumn then
// walk. In a join SQLite may filter the same cursor again for each outer row, so arguments,
// position and rows are set anew.
int xFilter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv)
{
    auto* c = reinterpret_cast<Cursor*>(cur);
    const Module* m = reinterpret_cast<Table*>(cur->pVtab)->owner;
    c->args.assign(m->routine->params.size(), QVariant());
    for (int i = 0; i < argc && size_t(i) < c->args.size(); ++i)
        c->args[size_t(i)] = toVariant(argv[i]);
    c->row = 0;
    try {
        c->rows = m->routine->table(*m->connection, c->args);
        m->connection->recordCall(m->routine->name, QString());
    } catch (const EngineError& e) {
        // Emptied because the cursor may still hold the rows of an earlier scan. EngineError is
        // caught before its base std::exception, so that SQLite's own code is kept.
        c->rows.clear();
        setError(cur->pVtab, e.what());
        return e.code();
    } catch (const std::exception& e) {
        c->rows.clear();
        setError(cur->pVtab, e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int xNext(sqlite3_vtab_cursor* cur)
{
    ++reinterpret_cast<Cursor*>(cur)->row;
    return SQLITE_OK;
}

int xEof(sqlite3_vtab_cursor* cur)
{
    const auto* c = reinterpret_cast<Cursor*>(cur);
    return c->row >= c->rows.size() ? 1 : 0;
}

int xColumn(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int column)
{
    const auto* c = reinterpret_cast<Cursor*>(cur);
    const Module* m = reinterpret_cast<Table*>(cur->pVtab)->owner;
    const size_t n = size_t(m->routine->columns.size());
    QVariant v;
    if (size_t(column) < n) {
        const auto& row = c->rows[c->row];
        // A row shorter than the declared columns reads as NULL in the missing ones.
        if (size_t(column) < row.size())
            v = row[size_t(column)];
    } else if (size_t(column) - n < c->args.size()) {
        v = c->args[size_t(column) - n];
    }
    setResult(ctx, v);
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor* cur, sqlite3_int64* rowid)
{
    *rowid = sqlite3_int64(reinterpret_cast<Cursor*>(cur)->row);
    return SQLITE_OK;
}

} // namespace

int registerTableFunction(sqlite3* db, Connection* connection, std::shared_ptr<const Routine> routine)
{
    auto* m = new Module;
    m->connection = connection;
    m->routine = std::move(routine);
    sqlite3_module& mod = m->module;
    mod.iVersion = 1;
    mod.xCreate = nullptr; // eponymous only: no CREATE VIRTUAL TABLE
    mod.xConnect = xConnect;
    mod.xBestIndex = xBestIndex;
    mod.xDisconnect = xDisconnect;
    mod.xDestroy = xDisconnect;
    mod.xOpen = xOpen;
    mod.xClose = xClose;
    mod.xFilter = xFilter;
    mod.xNext = xNext;
    mod.xEof = xEof;
    mod.xColumn = xColumn;
    mod.xRowid = xRowid;
    const QByteArray name = flatName(m->routine->name).toUtf8();
    // SQLite frees the Module at close and also when this call fails, so nothing is deleted here.
    // The connection is only borrowed.
    return sqlite3_create_module_v2(db, name.constData(), &m->module, m,
                                    [](void* p) { delete static_cast<Module*>(p); });
}

} // namespace suitedb::server
