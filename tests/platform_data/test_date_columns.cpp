// Typed expressions on the embedded database: which result columns of a statement give dates, decimals or
// whole numbers, and a query reading them so whatever its rows hold.
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/UpdateSql.h"
#include "platform/data/dialect/DateColumns.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"

#include <QSet>

#include <gtest/gtest.h>

using platform::data::FieldType;
using platform::data::dialect::dateColumns;
using platform::data::dialect::DeclaredKind;

namespace {

// TORVA.T has the DATE columns D and D2 and the number N.
bool declaredDate(const QString& table, const QString& column)
{
    // The match is exact, so the lookup has to be given the resolved table with its schema, never
    // the alias P or F a case writes. TORVA.U and TORVA.OUTRA match nothing, so their columns
    // count as not dates.
    return table == QLatin1String("TORVA.T") && (column == QLatin1String("D") || column == QLatin1String("D2"));
}

QSet<QString> names(std::initializer_list<const char*> list)
{
    QSet<QString> out;
    for (const char* n : list)
        out.insert(QString::fromLatin1(n));
    return out;
}

} // namespace

// The whole set is compared, so a column left out of the expected names is asserted not to be a
// date. In the first case SYSDATE - 1 stays a date, but SYSDATE - T.D is a number of days and DIAS
// is left out.
TEST(DateColumns, ExpressionsThatGiveDates)
{
    // A date survives through inline views, scalar subqueries, window functions and branches that
    // are NULL: D1 is a date although the second SELECT of its UNION ALL gives NULL. An UPDATE has
    // no result columns, and the unterminated literal at the end must give an empty set rather
    // than fail.
    const struct {
        const char* sql;
        QSet<QString> dates;
    } cases[] = {
        {"SELECT SYSDATE X, SYSDATE - 1 Y, SYSDATE - T.D DIAS, TRUNC(SYSDATE) Z, -T.N M FROM DUAL, TORVA.T T",
         names({"X", "Y", "Z"})},
        {"SELECT NVL(P.D, P.N) A, NVL(P.N, 0) B, DECODE(P.N, 1, P.D, NULL) C, GREATEST(P.D, SYSDATE) G, "
         "TO_CHAR(P.D, 'DD') S, P.D || 'x' T FROM TORVA.T P",
         names({"A", "C", "G"})},
        {"SELECT V.*, V.A + 1 B, V.N FROM (SELECT NVL(P.D, P.D2) A, P.N FROM TORVA.T P) V", names({"A", "B"})},
        {"SELECT TO_DATE(:X, 'DD/MM/YYYY') D1, 1 N FROM DUAL UNION ALL SELECT NULL, 2 FROM DUAL", names({"D1"})},
        {"SELECT CASE WHEN T.N = 1 THEN T.D END C, (SELECT MAX(F.D) FROM TORVA.T F) M, "
         "ADD_MONTHS(TRUNC(T.D, 'MM'), 1) + 3 - 1 AM, T.D - T.D2 DIF, MAX(T.D) OVER (PARTITION BY T.N) W FROM TORVA.T T",
         names({"C", "M", "AM", "W"})},
        {"SELECT CAST(T.N AS DATE) K, DATE '2024-01-01' L, LEAST(ADD_MONTHS(T.D, 1), LAST_DAY(T.D)) Q, "
         "(T.D + 1) AS P, \"Data\" FROM TORVA.T T JOIN TORVA.U U ON U.N = T.N",
         names({"K", "L", "Q", "P"})},
        {"SELECT D, N, T.D2 FROM TORVA.T", names({"D", "D2"})},
        {"SELECT X.D FROM TORVA.OUTRA X", names({})},
        {"UPDATE TORVA.T SET D = SYSDATE", names({})},
        {"SELECT 'it''s", names({})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateColumns(QString::fromLatin1(c.sql), declaredDate), c.dates) << c.sql;
}

TEST(DateColumns, AQueryReadsDateExpressionsAsDates)
{
    test::DbFixture fx;
    // The date is stored as a plain day number, so the value alone cannot tell it from a quantity.
    // PREF is NULL, which makes NVL fall through to DATA.
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_DATAS (ID NUMBER(10), DATA DATE, PREF DATE);"
                                 "INSERT INTO TORVA.T_DATAS VALUES (1, 45351.0, NULL);")); // 29/02/2024
    platform::data::Query q(&fx.session());
    // VESPERA is computed over a column of the inline view, so its type has to be carried out of
    // V: 45351 - 1 = 45350, which is 28/02/2024.
    q.setSqlText(QStringLiteral("SELECT V.*, V.PREFERENCIA - 1 VESPERA, SYSDATE AGORA, V.ID + 1 PROXIMO\n"
                                "  FROM (SELECT D.ID, NVL(D.PREF, D.DATA) PREFERENCIA FROM TORVA.T_DATAS D) V"));
    q.open();
    for (const char* date : {"PREFERENCIA", "VESPERA", "AGORA"})
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(date))->dataType(), FieldType::DateTime) << date;
    // ID + 1 gives 2, which would read as 01/01/1900 if the column were taken for a date.
    EXPECT_NE(q.fieldByName(QStringLiteral("PROXIMO"))->dataType(), FieldType::DateTime);
    EXPECT_EQ(q.fieldByName(QStringLiteral("PREFERENCIA"))->asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(q.fieldByName(QStringLiteral("VESPERA"))->displayText(), QStringLiteral("28/02/2024"));
}

TEST(DateColumns, ExpressionsThatGiveDecimals)
{
    // TORVA.T: D a DATE, Q a NUMBER(12,3), N a whole number.
    const auto declared = [](const QString& table, const QString& column) {
        // N is reported as Other rather than Integer, so these cases prove that an expression is
        // decimal or not, without telling whole numbers from unknown ones.
        if (table != QLatin1String("TORVA.T"))
            return DeclaredKind::Other;
        return column == QLatin1String("D")   ? DeclaredKind::Date
               : column == QLatin1String("Q") ? DeclaredKind::Decimal
                                              : DeclaredKind::Other;
    };
    // The number of digits asked for decides ROUND and TRUNC, not the argument: ROUND(T.N, 3) is
    // decimal while ROUND(T.Q, -1) is not. A bound count such as :CASAS is unknown when the
    // statement is typed, so F counts as decimal. Division gives a decimal even between whole
    // numbers, as does one date minus another, whose result can hold part of a day.
    const struct {
        const char* sql;
        QSet<QString> decimals;
    } cases[] = {
        {"SELECT ROUND(T.N, 3) A, ROUND(T.Q) B, TRUNC(T.Q, 0) C, ROUND(T.Q, -1) E, ROUND(T.Q, :CASAS) F FROM TORVA.T T",
         names({"A", "F"})},
        {"SELECT T.N / 2 A, T.N * 2 B, T.Q * T.N C, -T.Q D, 1.5 E, 2 F, T.D - T.D G, T.D + 1 H FROM TORVA.T T",
         names({"A", "C", "D", "E", "G"})},
        {"SELECT NVL(T.Q, 0) A, SUM(T.N) B, SUM(DISTINCT T.Q) C, AVG(T.N) D, COUNT(*) E, TO_NUMBER(:X) F, "
         "DECODE(T.N, 1, T.Q, 0) G, CASE WHEN T.N = 1 THEN 0.5 ELSE 1 END H, T.Q || 'kg' I FROM TORVA.T T",
         names({"A", "C", "D", "F", "G", "H"})},
        {"SELECT V.*, V.B + 1 C, (SELECT MAX(X.Q) FROM TORVA.T X) M, CAST(V.B AS NUMBER(10, 2)) K, "
         "CAST(V.B AS NUMBER(10)) L FROM (SELECT ROUND(T.Q, 3) A, T.N B, T.Q FROM TORVA.T T) V",
         names({"A", "Q", "M", "K"})},
    };
    // Just the decimals are compared here, so T.D + 1 is merely absent from the set, though it is
    // a date. The lookup for stored functions is left at its default.
    for (const auto& c : cases)
        EXPECT_EQ(platform::data::dialect::resultTypes(QString::fromLatin1(c.sql), declared).decimals, c.decimals)
            << c.sql;
}

// The type comes from the statement: with no rows, with whole values only and with decimals alike; a
// decimal typed in is stored as a number and read back.
TEST(DateColumns, AQueryTypesDecimalExpressionsWhateverItsRows)
{
    test::DbFixture fx;
    // VALOR is a NUMBER with no precision or scale and has to count as decimal, because DOBRO is
    // expected to be a Float.
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_QTDE (ID NUMBER(10), QUANTIDADE NUMBER(12,3), VALOR NUMBER);"));
    platform::data::Query q(&fx.session());
    q.setSqlText(
        QStringLiteral("SELECT V.ID, ROUND(V.QUANTIDADE, 3) QTDE, NVL(V.VALOR, 0) * 2 DOBRO, V.ID + 1 PROXIMO\n"
                       "  FROM TORVA.T_QTDE V WHERE V.ID >= :ID ORDER BY V.ID"));
    // The selected columns are expressions, so the UPDATE is given by hand: it writes the edited
    // QTDE into QUANTIDADE and finds the row by the ID it was read with.
    platform::data::UpdateSql grava({QStringLiteral("UPDATE TORVA.T_QTDE SET QUANTIDADE = :QTDE WHERE ID = :OLD_ID")},
                                    {}, {});
    q.setUpdateObject(&grava);
    // The cases build on one another in the same table, so their order matters: no rows, then one
    // row of whole values, then that row changed to decimals. With VALOR 4 DOBRO is 8, and with
    // VALOR 0.5 it is 1, yet the column stays a Float. The typed text uses the decimal comma, and
    // 33,3335 reads back as 33.334 at three decimals.
    const struct {
        const char* rows;
        const char* typed;
        double stored;
    } cases[] = {
        {"", nullptr, 0},
        {"INSERT INTO TORVA.T_QTDE VALUES (1, 2, 4);", "7,5", 7.5},
        {"UPDATE TORVA.T_QTDE SET QUANTIDADE = 1.25, VALOR = 0.5;", "33,3335", 33.334},
    };
    for (const auto& c : cases) {
        fx.execScript(QString::fromLatin1(c.rows));
        q.close();
        q.params().paramByName(QStringLiteral("ID")).setValue(1);
        q.open();
        for (const char* decimal : {"QTDE", "DOBRO"})
            EXPECT_EQ(q.fieldByName(QString::fromLatin1(decimal))->dataType(), FieldType::Float)
                << decimal << " " << c.rows;
        EXPECT_NE(q.fieldByName(QStringLiteral("PROXIMO"))->dataType(), FieldType::Float) << c.rows;
        // The first case has no row to edit, so it ends once the types are checked.
        if (!c.typed)
            continue;
        q.edit();
        q.fieldByName(QStringLiteral("QTDE"))->setAsString(QString::fromLatin1(c.typed));
        q.post();
        // Reopening runs the SELECT again, so the value compared comes from the table and not from
        // the edited record.
        q.close();
        q.open();
        EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("QTDE"))->asFloat(), c.stored) << c.typed;
    }
}

TEST(DateColumns, WholeNumbersAndStoredFunctionsByWhatTheyAreDeclared)
{
    // TORVA.T: Q a NUMBER(12,3), N a NUMBER(10), S a VARCHAR2; PKG.VALOR returns NUMBER, PKG.CONTA INTEGER,
    // PKG.DIA DATE, PKG.NOME VARCHAR2.
    const auto declared = [](const QString& table, const QString& column) {
        if (table != QLatin1String("TORVA.T"))
            return DeclaredKind::Other;
        return column == QLatin1String("Q")   ? DeclaredKind::Decimal
               : column == QLatin1String("N") ? DeclaredKind::Integer
               : column == QLatin1String("S") ? DeclaredKind::Text
                                              : DeclaredKind::Other;
    };
    // The names compared are in capitals with their schema, while the cases also write
    // torva.pkg.valor and Torva.Pkg.Dia, so a call has to be normalised before it is looked up.
    const auto returns = [](const QString& function) {
        return function == QLatin1String("TORVA.PKG.VALOR")   ? DeclaredKind::Decimal
               : function == QLatin1String("TORVA.PKG.CONTA") ? DeclaredKind::Integer
               : function == QLatin1String("TORVA.PKG.DIA")   ? DeclaredKind::Date
               : function == QLatin1String("TORVA.PKG.NOME")  ? DeclaredKind::Text
                                                              : DeclaredKind::Other;
    };
    // A column missing from all four sets must be left without a type. That is the result for
    // NVL(T.N, T.S), which mixes a number with a text, for a bare NULL, and for a DECODE that
    // gives just literals. A NULL or a literal 0 beside a typed value does not disturb it: G and J
    // stay integers, and NVL over PKG.VALOR stays decimal.
    const struct {
        const char* sql;
        QSet<QString> dates, decimals, integers, texts;
    } cases[] = {
        {"SELECT torva.pkg.valor(T.N, 2) A, TORVA.PKG.CONTA(T.S) B, Torva.Pkg.Dia(T.N) C, TORVA.PKG.NOME(T.N) D, "
         "NVL(TORVA.PKG.VALOR(T.N), 0) E, TORVA.PKG.CONTA(T.S) + 1 F, TORVA.PKG.DIA(T.N) + 1 G FROM TORVA.T T",
         names({"C", "G"}), names({"A", "E"}), names({"B", "F"}), names({"D"})},
        {"SELECT COUNT(*) A, ROWNUM - 1 B, NVL(T.N, 0) C, T.N * 2 D, T.N / 2 E, DECODE(T.N, 1, 'Sim', 'Não') F, "
         "CASE WHEN T.N > 0 THEN T.N ELSE NULL END G, NVL(T.N, T.S) H, (SELECT COUNT(*) FROM TORVA.T X) I, "
         "SUM(DECODE(T.S, 'X', 0, T.N)) J, NULL K, T.N || '' L FROM TORVA.T T",
         names({}), names({"E"}), names({"A", "B", "C", "D", "G", "I", "J"}), names({})},
        {"SELECT V.*, V.A + 1 C FROM (SELECT TORVA.PKG.CONTA(T.S) A, TORVA.PKG.VALOR(T.N) B FROM TORVA.T T) V",
         names({}), names({"B"}), names({"A", "C"}), names({})},
        // Another branch decides too: a 0 above a sum of decimals, a text above a literal.
        {"SELECT 0 PESO, 1 N, TORVA.PKG.NOME(T.N) D, TORVA.PKG.NOME(T.N) E FROM TORVA.T T "
         "UNION ALL SELECT SUM(T.Q), NULL, 'x', NULL FROM TORVA.T T UNION SELECT 1, 2, TORVA.PKG.NOME(1), NULL FROM DUAL",
         names({}), names({}), names({"N"}), names({"E"})},
    };
    for (const auto& c : cases) {
        // The four sets are checked apart, so a column put in the wrong one fails twice: once
        // where it is missing and once where it is extra.
        const auto typed = platform::data::dialect::resultTypes(QString::fromLatin1(c.sql), declared, returns);
        EXPECT_EQ(typed.dates, c.dates) << c.sql;
        EXPECT_EQ(typed.decimals, c.decimals) << c.sql;
        EXPECT_EQ(typed.integers, c.integers) << c.sql;
        EXPECT_EQ(typed.texts, c.texts) << c.sql;
    }
}

// A column's type is the statement's: the same with no rows, with rows of whole values and with NULLs.
TEST(DateColumns, AQueryTypesStoredFunctionCallsAndWholeNumbersWhateverItsRows)
{
    suitedb::install();
    // The four functions share this single parameter and return it unchanged, so their columns
    // hold the same value and differ just in the declared return type. For N = 45000, VALOR is a
    // Float, CONTA a LargeInt, DIA a date (15/03/2023) and NOME a String.
    const std::vector<suitedb::Param> n{{QStringLiteral("P_N")}};
    suitedb::registerFunction(QStringLiteral("TORVA.PKG_TESTE_TIPOS.VALOR"), n, "NUMBER",
                              [](suitedb::Connection&, const suitedb::Args& a) { return a[0]; });
    suitedb::registerFunction(QStringLiteral("TORVA.PKG_TESTE_TIPOS.CONTA"), n, "INTEGER",
                              [](suitedb::Connection&, const suitedb::Args& a) { return a[0]; });
    suitedb::registerFunction(QStringLiteral("TORVA.PKG_TESTE_TIPOS.DIA"), n, "DATE",
                              [](suitedb::Connection&, const suitedb::Args& a) { return a[0]; });
    suitedb::registerFunction(QStringLiteral("TORVA.PKG_TESTE_TIPOS.NOME"), n, "VARCHAR2",
                              [](suitedb::Connection&, const suitedb::Args& a) { return a[0]; });
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_TIPOS (ID NUMBER(10), N NUMBER(10));"));
    platform::data::Query q(&fx.session());
    q.setSqlText(
        QStringLiteral("SELECT torva.pkg_teste_tipos.valor(T.N) VALOR, TORVA.PKG_TESTE_TIPOS.CONTA(T.N) CONTA,\n"
                       "       TORVA.PKG_TESTE_TIPOS.DIA(T.N) DIA, TORVA.PKG_TESTE_TIPOS.NOME(T.N) NOME,\n"
                       "       COUNT(*) OVER () LINHAS, NVL(T.N, 0) + 1 PROXIMO\n"
                       "  FROM TORVA.T_TIPOS T"));
    const struct {
        const char* field;
        FieldType type;
    } expected[] = {{"VALOR", FieldType::Float}, {"CONTA", FieldType::LargeInt},  {"DIA", FieldType::DateTime},
                    {"NOME", FieldType::String}, {"LINHAS", FieldType::LargeInt}, {"PROXIMO", FieldType::LargeInt}};
    // These scripts run in order on one table: it starts empty, gets a row, and then has N set to
    // NULL. In the last state the functions return NULL, so no value is there to suggest a type.
    for (const char* rows :
         {"", "INSERT INTO TORVA.T_TIPOS VALUES (1, 45000);", "UPDATE TORVA.T_TIPOS SET N = NULL;"}) {
        fx.execScript(QString::fromLatin1(rows));
        // The query has to be closed and opened again to see the rows the script has just changed.
        q.close();
        q.open();
        for (const auto& e : expected)
            EXPECT_EQ(q.fieldByName(QString::fromLatin1(e.field))->dataType(), e.type) << e.field << " " << rows;
    }
    // A decimal written into the call's column on an empty result reads back as the number it is.
    fx.execScript(QStringLiteral("DELETE FROM TORVA.T_TIPOS;"));
    q.close();
    // With cached updates and an UpdateSql that holds no statements, the appended record stays in
    // the query; VALOR is the result of a call and has no table column to be written to.
    q.setCachedUpdates(true);
    platform::data::UpdateSql none;
    q.setUpdateObject(&none);
    q.open();
    q.append();
    // The half shows the type at work: a column taken for a whole number could not give 212.5
    // back.
    q.fieldByName(QStringLiteral("VALOR"))->setAsFloat(212.5);
    q.post();
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR"))->asFloat(), 212.5);
}
