// Pipelined table functions of the stand-ins: each is an eponymous virtual table under its flat name, whose
// hidden columns take the arguments (FROM SCHEMA__PKG__FUNC(a, b) reads the rows the body gives for them).
#include "suitedb/server/TableFunctions.h"

#include "suitedb/server/Connection.h"
#include "suitedb/server/Values.h"

#include <QHash>

#include <memory>
#include <mutex>

namespace suitedb::server {

namespace {

struct TableFunction {
    QString name;
    std::vector<Param> params;
    QStringList columns;
    TableFunctionBody body;
};

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

QHash<QString, std::shared_ptr<const TableFunction>>& registry()
{
    static QHash<QString, std::shared_ptr<const TableFunction>> r;
    return r;
}

struct ModuleData {
    Connection* connection;
    std::shared_ptr<const TableFunction> function;
};

struct VTab : sqlite3_vtab {
    ModuleData* data = nullptr;
};

struct Cursor : sqlite3_vtab_cursor {
    Args args;
    std::vector<std::vector<QVariant>> rows;
    size_t at = 0;
};

const TableFunction& functionOf(sqlite3_vtab* vtab) { return *static_cast<VTab*>(vtab)->data->function; }

int xConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**)
{
    auto* data = static_cast<ModuleData*>(aux);
    QStringList declared;
    for (const QString& c : data->function->columns)
        declared << c;
    for (const Param& p : data->function->params)
        declared << p.name + QStringLiteral(" HIDDEN");
    const int rc = sqlite3_declare_vtab(db, ("CREATE TABLE x(" + declared.join(u',') + ")").toUtf8().constData());
    if (rc != SQLITE_OK)
        return rc;
    auto* vtab = new VTab();
    vtab->data = data;
    *out = vtab;
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab* vtab)
{
    delete static_cast<VTab*>(vtab);
    return SQLITE_OK;
}

// Usable only with every argument given as an equality; argument k arrives as argv[k].
int xBestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    const TableFunction& f = functionOf(vtab);
    const int columns = int(f.columns.size());
    const int params = int(f.params.size());
    std::vector<int> given(size_t(params), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        const int arg = c.iColumn - columns;
        if (arg < 0 || arg >= params || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        if (given[size_t(arg)] < 0)
            given[size_t(arg)] = i;
    }
    for (int arg = 0; arg < params; ++arg) {
        if (given[size_t(arg)] < 0)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[given[size_t(arg)]].argvIndex = arg + 1;
        info->aConstraintUsage[given[size_t(arg)]].omit = 1;
    }
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = new Cursor();
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor* cursor)
{
    delete static_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int xFilter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv)
{
    auto* cursor = static_cast<Cursor*>(base);
    auto* vtab = static_cast<VTab*>(base->pVtab);
    cursor->args.clear();
    for (int i = 0; i < argc; ++i)
        cursor->args.push_back(toVariant(argv[i]));
    cursor->at = 0;
    try {
        cursor->rows = vtab->data->function->body(*vtab->data->connection, cursor->args);
    } catch (const std::exception& e) {
        sqlite3_free(vtab->zErrMsg);
        vtab->zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int xNext(sqlite3_vtab_cursor* cursor)
{
    ++static_cast<Cursor*>(cursor)->at;
    return SQLITE_OK;
}

int xEof(sqlite3_vtab_cursor* base)
{
    const auto* cursor = static_cast<Cursor*>(base);
    return cursor->at >= cursor->rows.size();
}

int xColumn(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int column)
{
    const auto* cursor = static_cast<Cursor*>(base);
    const size_t columns = size_t(functionOf(base->pVtab).columns.size());
    const size_t c = size_t(column);
    if (c < columns) {
        const auto& row = cursor->rows[cursor->at];
        setResult(ctx, c < row.size() ? row[c] : QVariant());
    } else {
        setResult(ctx, c - columns < cursor->args.size() ? cursor->args[c - columns] : QVariant());
    }
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid)
{
    *rowid = sqlite3_int64(static_cast<Cursor*>(cursor)->at);
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.xConnect = xConnect;  // no xCreate: eponymous only
    m.xBestIndex = xBestIndex;
    m.xDisconnect = xDisconnect;
    m.xOpen = xOpen;
    m.xClose = xClose;
    m.xFilter = xFilter;
    m.xNext = xNext;
    m.xEof = xEof;
    m.xColumn = xColumn;
    m.xRowid = xRowid;
    return m;
}

} // namespace

int registerTableFunctions(sqlite3* db, Connection* connection)
{
    static const sqlite3_module module = makeModule();
    std::vector<std::shared_ptr<const TableFunction>> functions;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        for (const auto& f : registry())
            functions.push_back(f);
    }
    int rc = SQLITE_OK;
    for (const auto& f : functions) {
        auto* data = new ModuleData{connection, f};
        rc = sqlite3_create_module_v2(db, flatName(f->name).toUtf8().constData(), &module, data,
                                      [](void* p) { delete static_cast<ModuleData*>(p); });
        if (rc != SQLITE_OK)
            break;
    }
    return rc;
}

} // namespace suitedb::server

namespace suitedb {

void registerTableFunction(const QString& oracleName, std::vector<Param> params, QStringList columns,
                           TableFunctionBody body)
{
    auto f = std::make_shared<server::TableFunction>(
        server::TableFunction{oracleName.trimmed().toUpper(), std::move(params), std::move(columns), std::move(body)});
    std::lock_guard<std::mutex> lock(server::registryMutex());
    const QString name = f->name;
    server::registry().insert(name, std::move(f));
}

} // namespace suitedb
