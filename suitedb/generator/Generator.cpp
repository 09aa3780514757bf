// The generator's run: the small demo first, then the registers and the days in large transactions with the
// secondary indexes dropped (they are built again at the end, from the schema's own text) and the number
// columns' triggers too (made again at the end, once the rows are held to their columns), then the sequences
// moved past the generated keys and the journal back to WAL.
#include "suitedb/generator/Generator.h"

#include "suitedb/generator/History.h"
#include "suitedb/server/FolderConnection.h"
#include "suitedb/server/NumberColumns.h"
#include "suitedb/suitedb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace suitedb::generator {

namespace {

void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw Error("suitedb-demo: " + sql.substr(0, 200) + ": " + message);
    }
}

std::vector<std::string> attached()
{
    std::vector<std::string> names{"main"};
    for (const QString& s : schemas())
        names.push_back(s.toStdString());
    return names;
}

// Drops every declared index and returns the statements that make them again in their schema.
std::vector<std::string> dropIndexes(sqlite3* db)
{
    std::vector<std::string> recreate;
    for (const std::string& schema : attached()) {
        sqlite3_stmt* st = nullptr;
        const std::string sql =
            "SELECT name, sql FROM \"" + schema + "\".sqlite_master WHERE type = 'index' AND sql IS NOT NULL";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw Error(std::string("suitedb-demo: indexes of ") + schema + ": " + sqlite3_errmsg(db));
        std::vector<std::string> names;
        while (sqlite3_step(st) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            std::string text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            const size_t at = text.find(" INDEX ") + 7;
            recreate.push_back(text.insert(at, "\"" + schema + "\"."));
        }
        sqlite3_finalize(st);
        for (const std::string& name : names)
            exec(db, "DROP INDEX \"" + schema + "\".\"" + name + "\"");
    }
    return recreate;
}

// New keys taken by the screens come after the generated ones.
void moveSequences(sqlite3* db)
{
    static const char* const kSequences[][3] = {
        {"TORVA_VEN.SQ_ROMANEIO", "TORVA_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO"},
        {"TORVA_VEN.SQ_PEDIDO", "TORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO"},
        {"TORVA_VEN.SQ_ITEM_PEDIDO", "TORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO"},
        {"TORVA_VEN.SQ_CONTROLE_PEDIDO_ENTREGAS", "TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", "ID_CONTROLE_PEDIDO_ENTREGA"},
        {"TORVA_VEN.SQ_HISTORICO_REMOCAO_PED", "TORVA_VEN.HISTORICO_REMOCAO_PEDIDOS", "ID_HISTORICO_REMOCAO_PEDIDOS"},
        {"TORVA_VEN.SQ_ROMANEIO_CERTIFICADO", "TORVA_VEN.ROMANEIO_CERTIFICADO", "ID_ROMANEIO_CERTIFICADO"},
        {"TORVA_PEC.SQ_PESAGEM", "TORVA_PEC.PESAGEM", "ID_PESAGEM"},
        {"TORVA_PEC.SQ_FRETE_CTRC", "TORVA_PEC.FRETE_CTRC", "SEQUENCIAL_FRETE"},
        {"TORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE", "TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", "ID_HISTORICO_BLOQUEIO"},
        {"TORVA_FIN.SQ_CIDADE", "TORVA_FIN.CIDADE", "ID_CIDADE"},
        {"TORVA_VEN.SQ_LIBERACAO_PRECO", "TORVA_VEN.LIBERACAO_PRECO", "ID_LIBERACAO_PRECO"},
        {"TORVA_FIN.SQ_LIMITE_SOLICITACAO", "TORVA_FIN.LIMITE_SOLICITACAO", "ID_LIMITE_SOLICITACAO"},
    };
    for (const auto& s : kSequences)
        exec(db, std::string("UPDATE main.SUITEDB_SEQUENCE SET LAST_VALUE = MAX(COALESCE(LAST_VALUE, 0), "
                             "(SELECT COALESCE(MAX(")
                     + s[2] + "), 0) FROM " + s[1] + ")) WHERE SEQUENCE_NAME = '" + s[0] + "'");
}

void journal(sqlite3* db, const char* mode, const char* synchronous)
{
    for (const std::string& schema : attached())
        exec(db, "PRAGMA \"" + schema + "\".journal_mode = " + mode + "; PRAGMA \"" + schema
                     + "\".synchronous = " + synchronous + "; PRAGMA \"" + schema + "\".cache_size = -131072");
}

} // namespace

Counts generate(const QString& folder, const Options& options, const std::function<void(double)>& progress)
{
    if (options.days < 1)
        throw Error("suitedb-demo: the history needs at least one day");
    createDatabase(folder); // refuses a folder that holds a database
    Counts counts;
    try {
        loadDemoData(folder);
        server::withFolderConnection(folder, [&](sqlite3* db) {
            // A half-made database is removed, so nothing is lost by writing it without a journal.
            journal(db, "OFF", "OFF");
            const std::vector<std::string> indexes = dropIndexes(db);
            for (const QString& schema : schemas())
                server::releaseNumberColumns(db, schema);
            exec(db, "BEGIN");
            // The receivable kinds are joined by their id.
            exec(db, "UPDATE TORVA_FIN.ESPECIE_COBRANCA SET ID_ESPECIE_COBRANCA = CODIGO_ESPECIE "
                     "WHERE ID_ESPECIE_COBRANCA IS NULL");
            {
                Context c(db, options.seed, std::floor(serverNow()));
                counts.today = c.today;
                counts.firstDay = c.today - options.days + 1;
                makeMasterData(c);
                for (double day = counts.firstDay; day <= c.today; ++day) {
                    if (isWorkingDay(day, c.today))
                        ++counts.workingDays;
                    makeDay(c, day);
                    if (int(day - counts.firstDay) % 30 == 29) {
                        exec(db, "COMMIT; BEGIN");
                        if (progress)
                            progress(0.9 * (day - counts.firstDay + 1) / options.days);
                    }
                }
                for (const Statement* s : c.t.all())
                    counts.rows.emplace_back(QString::fromLatin1(s->table()), s->rows());
            }
            exec(db, "COMMIT");
            exec(db, "BEGIN");
            for (const QString& schema : schemas())
                server::holdNumberColumns(db, schema);
            exec(db, "COMMIT");
            for (const std::string& sql : indexes)
                exec(db, sql);
            moveSequences(db);
            journal(db, "WAL", "NORMAL");
        });
    } catch (...) {
        removeDatabase(folder);
        throw;
    }
    std::stable_sort(counts.rows.begin(), counts.rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (progress)
        progress(1);
    return counts;
}

} // namespace suitedb::generator
