// Date-valued expressions on the embedded database: which result columns of a statement give dates, and
// a query reading them as dates.
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/dialect/DateColumns.h"
#include "support/DbFixture.h"

#include <QSet>

#include <gtest/gtest.h>

using platform::data::FieldType;
using platform::data::dialect::dateColumns;

namespace {

// TORVA.T has the DATE columns D and D2 and the number N.
bool declaredDate(const QString& table, const QString& column)
{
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

TEST(DateColumns, ExpressionsThatGiveDates)
{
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
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_DATAS (ID NUMBER(10), DATA DATE, PREF DATE);"
                                 "INSERT INTO TORVA.T_DATAS VALUES (1, 45351.0, NULL);"));  // 29/02/2024
    platform::data::Query q(&fx.session());
    q.setSqlText(QStringLiteral("SELECT V.*, V.PREFERENCIA - 1 VESPERA, SYSDATE AGORA, V.ID + 1 PROXIMO\n"
                                "  FROM (SELECT D.ID, NVL(D.PREF, D.DATA) PREFERENCIA FROM TORVA.T_DATAS D) V"));
    q.open();
    for (const char* date : {"PREFERENCIA", "VESPERA", "AGORA"})
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(date))->dataType(), FieldType::DateTime) << date;
    EXPECT_NE(q.fieldByName(QStringLiteral("PROXIMO"))->dataType(), FieldType::DateTime);
    EXPECT_EQ(q.fieldByName(QStringLiteral("PREFERENCIA"))->asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(q.fieldByName(QStringLiteral("VESPERA"))->displayText(), QStringLiteral("28/02/2024"));
}
