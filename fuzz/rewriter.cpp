// The Oracle-to-SQLite statement rewriter and the block splitter: any text gives SQL or a DialectError.
#include "FuzzInput.h"

#include "platform/data/dialect/OracleSqlite.h"

using namespace platform::data::dialect;

// Feeds one text, made from the fuzzer's bytes, to the statement rewriter and then to the block
// rewriter, both with the same small catalog. A DialectError is an accepted answer from either;
// another exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const SqliteCatalog catalog = [] {
        SqliteCatalog c;
        c.functions = {QStringLiteral("TORVA__PKG_TORVA__GET_EMPRESA"), QStringLiteral("NVL"),
                       QStringLiteral("TORVA__SO_NUMERO")};
        c.privateTables = {QStringLiteral("TORVA__CLAUSULA_IN")};
        c.schemas = {QStringLiteral("TORVA"), QStringLiteral("TORVA_VEN")};
        return c;
    }();
    const QString sql = fuzz::Input(data, size).rest();
    try {
        rewriteForSqlite(sql, catalog);
    } catch (const platform::data::DialectError&) {
    }
    // A try of its own, so that a text the first rewriter refuses still reaches the second.
    try {
        rewriteBlockForSqlite(sql, catalog);
    } catch (const platform::data::DialectError&) {
    }
    return 0;
}
