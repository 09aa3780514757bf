// NUMBER(p,s) columns hold what Oracle holds: a value rounded half away from zero to the scale, and one whose
// integer part then needs more than p-s digits refused with ORA-01438, the statement undone.
#include "RewritingSqliteConnection.h"

#include "suitedb/server/NumberColumns.h"
#include "suitedb/suitedb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using suitedbtest::DemoFolder;
using suitedbtest::RewritingSqliteConnection;

namespace {

// The connection's error text may go on after this, so the first test compares only the start; the
// test on plain SQLite expects exactly this message.
const char* const kRefused = "ORA-01438: value larger than specified precision allowed for this column";

// One demo folder serves the whole suite, made before the first test and deleted after the last.
// Rows that a test writes there stay for the tests after it, so each needs IDs of its own.
class NumberColumns : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder = new DemoFolder; }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static DemoFolder* folder;
};
DemoFolder* NumberColumns::folder = nullptr;

QString show(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<null>") : QString::number(v.toDouble(), 'g', 17);
}

TEST_F(NumberColumns, InsertedAndUpdatedValuesAreRoundedToTheScaleOrRefused)
{
    RewritingSqliteConnection c(folder->path, QStringLiteral("teste"), QStringLiteral("segredo"));
    const QVariant refused; // invalid: the statement fails
    // Null but valid, whereas refused is not valid at all. isNull is true for both, so the loop
    // has to ask isValid to tell a stored null from a failed statement.
    const QVariant null = QVariant(QMetaType(QMetaType::Double));
    // Rounding comes first and the size is checked after it. NUMBER(7,4) leaves 7 - 4 = 3 integer
    // digits: 999.99994 rounds to 999.9999 and fits, but 999.99995 rounds to 1000.0000, which
    // needs four, and is refused. Halves go away from zero on both sides, so -1.23455 becomes
    // -1.2346.
    const struct {
        const char* column;
        QVariant typed;
        QVariant stored;
    } cases[] = {
        // COMISSAO NUMBER(7,4)
        {"COMISSAO", 3.5, 3.5},
        {"COMISSAO", 1.23456, 1.2346},
        {"COMISSAO", 0.000001, 0.0},
        {"COMISSAO", -1.23455, -1.2346},
        {"COMISSAO", 999.99994, 999.9999},
        {"COMISSAO", 999.99995, refused},
        {"COMISSAO", -999.99994, -999.9999},
        {"COMISSAO", -999.99995, refused},
        {"COMISSAO", qint64(999), 999.0},
        {"COMISSAO", qint64(1000), refused},
        {"COMISSAO", 1e23, refused},
        {"COMISSAO", null, null},
        // QUANTIDADE_FATURAMENTO NUMBER(15,4)
        {"QUANTIDADE_FATURAMENTO", 99999999999.9999, 99999999999.9999},
        {"QUANTIDADE_FATURAMENTO", qint64(100000000000), refused},
        {"QUANTIDADE_FATURAMENTO", 1e23, refused},
        // SEQUENCIAL_PRODUTO NUMBER(10), PERMITE_CARREGAR_PRODUCAO_DIA NUMBER(1)
        {"SEQUENCIAL_PRODUTO", qint64(9999999999), 9999999999.0},
        {"SEQUENCIAL_PRODUTO", qint64(-10000000000), refused},
        {"SEQUENCIAL_PRODUTO", 2.5, 3.0},
        {"SEQUENCIAL_PRODUTO", -2.5, -3.0},
        {"PERMITE_CARREGAR_PRODUCAO_DIA", qint64(9), 9.0},
        {"PERMITE_CARREGAR_PRODUCAO_DIA", 9.4, 9.0},
        {"PERMITE_CARREGAR_PRODUCAO_DIA", -9.5, refused},
    };
    int id = 990000;
    for (const auto& k : cases) {
        // Each case runs twice, each time under a fresh ID, as inserts and updates both have to
        // keep the rule. For the update a row is made first without the column under test, which
        // therefore starts as null.
        for (const bool update : {false, true}) {
            const QString column = QString::fromLatin1(k.column);
            SCOPED_TRACE(
                QStringLiteral("%1 = %2 (%3)")
                    .arg(column, k.typed.toString(), update ? QLatin1String("update") : QLatin1String("insert"))
                    .toStdString());
            const QVariantMap key{{QStringLiteral("ID"), ++id}};
            QVariantMap values = key;
            values.insert(QStringLiteral("V"), k.typed);
            if (update)
                c.exec(QStringLiteral("INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) "
                                      "VALUES (:ID, 1)"),
                       key);
            const QString error = c.error(
                update ? QStringLiteral("UPDATE TORVA_VEN.ITEM_PEDIDO SET %1 = :V WHERE SEQUENCIAL_ITEM_PEDIDO = :ID")
                             .arg(column)
                       : QStringLiteral("INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                        "%1) VALUES (:ID, 1, :V)")
                             .arg(column),
                values);
            const QVariant rows = c.value(
                QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ID"), key);
            const QVariant stored = c.value(
                QStringLiteral("SELECT %1 FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ID").arg(column),
                key);
            if (!k.stored.isValid()) {
                EXPECT_TRUE(error.startsWith(QLatin1String(kRefused))) << error.toStdString();
                // A refused insert stores nothing; a refused update leaves the row as it was.
                EXPECT_EQ(rows.toInt(), update ? 1 : 0);
                // Null in both cases: the refused insert left no row to read, and the refused
                // update left the column unset.
                EXPECT_EQ(show(stored).toStdString(), "<null>");
            } else {
                EXPECT_EQ(error.toStdString(), "");
                EXPECT_EQ(show(stored).toStdString(), show(k.stored).toStdString());
            }
        }
    }

    // One row refused undoes the whole statement, the rows before it too.
    EXPECT_TRUE(c.error(QStringLiteral("INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                       "COMISSAO) SELECT 991001, 1, 1.5 FROM DUAL UNION ALL SELECT 991002, 1, 1e23 "
                                       "FROM DUAL"))
                    .startsWith(QLatin1String(kRefused)));
    // The first row, with 1.5, would fit on its own; it is gone only because the second one failed
    // the whole statement.
    EXPECT_EQ(c.value(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO IN "
                                     "(991001, 991002)"))
                  .toInt(),
              0);
}

// The rule comes from each column's declared type, for every form Oracle has; rows written before the
// triggers (a load in bulk) are held to it when they are made.
TEST_F(NumberColumns, TheRuleIsReadFromEachDeclaredType)
{
    suitedb::install();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Gives an empty string on success. The message is copied before sqlite3_free, since the
    // caller has to free the memory SQLite allocated for it.
    const auto exec = [db](const char* sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        return rc == SQLITE_OK ? std::string() : message;
    };
    // The text is copied before sqlite3_finalize, which ends the life of the column's pointer. No
    // row and a null both read as "<null>".
    const auto value = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        std::string out = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                              : "<null>";
        sqlite3_finalize(st);
        return out;
    };
    ASSERT_EQ(exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, CENTENAS NUMBER(5,-2), GRANDE NUMBER(19), "
                   "FRACAO number ( 3 , 5 ), LIVRE NUMBER, TEXTO VARCHAR2(10));"
                   "INSERT INTO T (ID, CENTENAS, FRACAO) VALUES (1, 1250, 0.0012345)"),
              "");
    suitedb::server::holdNumberColumns(db, QStringLiteral("main"));
    // A scale of -2 rounds to hundreds, so 1250, halfway, goes up to 1300; a scale of 5 cuts
    // 0.0012345 to 0.00123.
    EXPECT_EQ(value("SELECT CENTENAS || ' ' || FRACAO FROM T WHERE ID = 1"), "1300 0.00123");

    // NUMBER(5,-2) has room for 5 + 2 = 7 integer digits: 9999949 rounds to 9999900, but 9999950
    // rounds to 10000000 and is refused. NUMBER(3,5) has 3 - 5 = -2, so values stay below 0.01,
    // and 0.009999996 rounds up to just that. The ends of the 64-bit range have 19 digits and must
    // come back exactly, which a detour through a double would spoil.
    const struct {
        const char* column;
        const char* typed;
        const char* stored; // nullptr: refused
    } cases[] = {
        {"CENTENAS", "1234", "1200"},
        {"CENTENAS", "9999949", "9999900"},
        {"CENTENAS", "9999950", nullptr},
        {"GRANDE", "9223372036854775807", "9223372036854775807"},
        {"GRANDE", "-9223372036854775808", "-9223372036854775808"},
        {"GRANDE", "1e19", nullptr},
        {"FRACAO", "0.00999", "0.00999"},
        {"FRACAO", "0.009999996", nullptr},
        {"FRACAO", "-0.000004", "0"},
        {"LIVRE", "1e300", "1.0e+300"},
        {"LIVRE", "1.234567891", "1.234567891"},
        {"TEXTO", "'1e300'", "1e300"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " = " + k.typed);
        // Lets every case use ID 2 again, and leaves at most one row for the SELECT without a
        // WHERE.
        exec("DELETE FROM T");
        const std::string error =
            exec(("INSERT INTO T (ID, " + std::string(k.column) + ") VALUES (2, " + k.typed + ")").c_str());
        if (!k.stored) {
            EXPECT_EQ(error, kRefused);
            EXPECT_EQ(value("SELECT COUNT(*) FROM T"), "0");
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(value(("SELECT " + std::string(k.column) + " FROM T").c_str()), k.stored);
        }
    }

    // A row written before that does not fit is refused when the table is held.
    exec("CREATE TABLE U (N NUMBER(2)); INSERT INTO U VALUES (99.5)");
    // 99.5 rounds to 100, three digits where NUMBER(2) has two, so the call has to throw; the line
    // after it is reached only if it did not.
    try {
        suitedb::server::holdNumberColumns(db, QStringLiteral("main"));
        ADD_FAILURE() << "a row past its column was held";
    } catch (const suitedb::Error& e) {
        EXPECT_NE(std::string(e.what()).find(kRefused), std::string::npos) << e.what();
    }
    sqlite3_close(db);
}

} // namespace
