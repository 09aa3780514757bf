// Oracle statements on a fresh suite database, through the rewriter, compared with Oracle's answers.
#include "RewritingSqliteConnection.h"
#include "support/CpuClock.h"
#include "support/Sanitizers.h"

#include "suitedb/suitedb.h"

#include <QDate>
#include <gtest/gtest.h>

using suitedbtest::DemoFolder;
using suitedbtest::RewritingSqliteConnection;

namespace {

// Turns an answer into the text the cases compare. A null reads <null>, so it can't be mistaken
// for an empty string or a zero.
QString show(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // A double with no fraction prints as an integer, so 25.0 gives 25. Others keep up to 15
        // significant digits, which hides binary noise: a result a hair off 0.35 still reads 0.35.
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    return v.toString();
}

// One demo folder serves all the tests of the suite, while each test opens its own connection and
// so its own session. What a test writes stays in the folder for the tests after it, so a test
// must set up the rows it counts or compare with a value it has just read.
class Adapter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder = new DemoFolder; }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    RewritingSqliteConnection connect()
    {
        // Returned as a temporary, so the object is built directly in the caller's variable. A
        // copy would share the connection name, and the first destructor to run would remove it
        // under the other.
        return RewritingSqliteConnection(folder->path, QStringLiteral("teste"), QStringLiteral("segredo"));
    }

    static DemoFolder* folder;
};
DemoFolder* Adapter::folder = nullptr;

// A query and the text that show() must give for the first column of its first row.
struct Case {
    const char* oracle;
    const char* expected;
};

void expectAnswers(RewritingSqliteConnection& c, std::initializer_list<Case> cases)
{
    for (const Case& k : cases) {
        // The exception is caught per case, so a statement that fails is reported with its text
        // and the remaining cases still run.
        try {
            EXPECT_EQ(show(c.value(QString::fromUtf8(k.oracle))).toStdString(), k.expected) << k.oracle;
        } catch (const std::exception& e) {
            ADD_FAILURE() << k.oracle << ": " << e.what();
        }
    }
}

// Without FM a mask keeps a place for the sign: '09' turns 1 into a blank and 01. A number too
// wide fills the whole width with #: 10000 has five integer digits, '9G999D000' holds four, so
// nine mask characters and the sign give ten #. That is also why the REPLACE case ends as null:
// only # signs come out, and removing them leaves an empty text, which Oracle treats as null.
TEST_F(Adapter, NumberMasksOfToChar)
{
    auto c = connect();
    // FM drops the padding and the zeros that a trailing 9 would show, so 1.5 under 'FM9.99' stays
    // 1.5, while a 0 in the mask keeps its digit. Rounding must follow the decimal text: the
    // double nearest to 2.675 lies slightly below it, yet the answer is 2.68.
    expectAnswers(
        c, {
               {"SELECT '(' || TO_CHAR(1, '09') || ') Nome' FROM DUAL", "( 01) Nome"},
               {"SELECT TO_CHAR(-1, '09') FROM DUAL", "-01"},
               {"SELECT TO_CHAR(42, '000000') FROM DUAL", " 000042"},
               {"SELECT TO_CHAR(0, '999') FROM DUAL", "   0"},
               {"SELECT TO_CHAR(0.5, 'fm999G999G999D00') FROM DUAL", ".50"},
               {"SELECT TO_CHAR(0, 'fm999G999G999D00') FROM DUAL", ".00"},
               {"SELECT TO_CHAR(1234567.8, 'fm999G999G999D000') FROM DUAL", "1,234,567.800"},
               {"SELECT TO_CHAR(1234.5, '9G999D000') FROM DUAL", " 1,234.500"},
               {"SELECT TO_CHAR(12.5, '9G999D000') FROM DUAL", "    12.500"},
               {"SELECT TO_CHAR(10000, '9G999D000') FROM DUAL", "##########"},
               {"SELECT TO_CHAR(-1234.5, '9G990D000') FROM DUAL", "-1,234.500"},
               {"SELECT TO_CHAR(0.5, 'FM9999990D0000') FROM DUAL", "0.5000"},
               {"SELECT TO_CHAR(3.14159, 'FM0000000000.0000') FROM DUAL", "0000000003.1416"},
               {"SELECT TO_CHAR(1.5, 'FM9.99') FROM DUAL", "1.5"},
               {"SELECT TO_CHAR(1234.5, 'FML999G999D00') FROM DUAL", "R$1,234.50"},
               {"SELECT TRIM(TO_CHAR(1234.5, 'L999G999D00')) FROM DUAL", "R$1,234.50"},
               {"SELECT REPLACE(TO_CHAR(1000000, 'L999G999D00'), '#', '') FROM DUAL", "<null>"},
               {"SELECT TO_CHAR(2.675, 'FM990D00') FROM DUAL", "2.68"},
               {"SELECT TO_CHAR(12345, '999') || '|' || TO_CHAR(5, 'S999') || '|' || TO_CHAR(-5, '999MI') FROM DUAL",
                "####|  +5|  5-"},
               {"SELECT TO_CHAR(0.5) FROM DUAL", ".5"},
               {"SELECT TO_CHAR(0.00001) || '|' || TO_CHAR(0.1 + 0.2) FROM DUAL", ".00001|.3"},
               {"SELECT TO_CHAR(-0.25) || '|' || TO_CHAR(10) FROM DUAL", "-.25|10"},
               // Just under a power of ten, where the logarithm rounds up to it.
               {"SELECT TO_CHAR(99999999999.9999) || '|' || TO_CHAR(-9999999999.99999) FROM DUAL",
                "99999999999.9999|-9999999999.99999"},
           });
}

// A date comes back as a count of days with 30/12/1899 as day 0, so subtracting 3 moves it three
// days, and BETWEEN compares numbers: as text, 01/01/2026 would sort before 31/12/2025. Month and
// day names are Portuguese.
TEST_F(Adapter, DatesMasksAndArithmetic)
{
    auto c = connect();
    // DAY pads to the longest name, SEGUNDA-FEIRA with 13 letters, so SEXTA-FEIRA gets two blanks.
    // The fm prefix removes padding and leading zeros, which makes 18:05 read 6:5 PM. ADD_MONTHS
    // stops at the end of a shorter month: 31/01/2026 plus one month is 28/02/2026.
    expectAnswers(
        c,
        {
            {"SELECT TO_CHAR(TO_DATE('17/12/2026 13:45:07', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:mi:ss') FROM DUAL",
             "17/12/2026 13:45:07"},
            {"SELECT TO_CHAR(TO_DATE('05/01/2026', 'dd/mm/yyyy'), 'YYYY-MM-DD') FROM DUAL", "2026-01-05"},
            {"SELECT TO_CHAR(TO_DATE('25/12/2026', 'DD-MM-YYYY'), 'DD/MM/YYYY') FROM DUAL", "25/12/2026"},
            {"SELECT TO_CHAR(TO_DATE('25/12/2026'), 'MON') || '-' || TO_CHAR(TO_DATE('25/12/2026'), 'DAY') || '|' FROM DUAL",
             "DEZ-SEXTA-FEIRA  |"},
            {"SELECT TO_DATE('30/12/1899', 'DD/MM/YYYY') FROM DUAL", "0"},
            {"SELECT TO_CHAR(TO_DATE('01/03/2026 18:05', 'DD/MM/YYYY HH24:MI'), 'fmDD \"de\" Month \"às\" HH:MI PM') FROM DUAL",
             "1 de Março às 6:5 PM"},
            {"SELECT TO_CHAR(TO_DATE('17/12/2026', 'DD/MM/YYYY') - 3, 'DD/MM/YYYY') FROM DUAL", "14/12/2026"},
            {"SELECT TO_CHAR(TRUNC(TO_DATE('17/12/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS')), 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
             "17/12/2026 00:00:00"},
            {"SELECT TO_CHAR(TRUNC(TO_DATE('17/12/2026', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY') FROM DUAL", "01/12/2026"},
            {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2026', 'DD/MM/YYYY'), 1), 'DD/MM/YYYY') FROM DUAL",
             "28/02/2026"},
            {"SELECT TO_CHAR(LAST_DAY(TO_DATE('10/02/2028', 'DD/MM/YYYY')), 'DD/MM/YYYY') FROM DUAL", "29/02/2028"},
            {"SELECT CASE WHEN TO_DATE('01/01/2026','DD/MM/YYYY') BETWEEN TO_DATE('31/12/2025','DD/MM/YYYY') "
             "AND TO_DATE('01/01/2026 10:00:00','DD/MM/YYYY HH24:MI:SS') THEN 1 ELSE 0 END FROM DUAL",
             "1"},
        });
    // A day the month lacks is an error; it does not roll over into March.
    EXPECT_NE(c.error(QStringLiteral("SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') FROM DUAL"))
                  .indexOf(QLatin1String("ORA-01847")),
              -1);
    // Text left over once the mask is used up is refused, here the hour after the year.
    EXPECT_NE(c.error(QStringLiteral("SELECT TO_DATE('17/12/2026 10', 'DD/MM/YYYY') FROM DUAL"))
                  .indexOf(QLatin1String("ORA-01830")),
              -1);
}

TEST_F(Adapter, ServerClockMovesForTests)
{
    auto c = connect();
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    // The offset counts days, so -1 makes SYSDATE answer with yesterday's date.
    c.value(QStringLiteral("SELECT ORA_SET_CLOCK_OFFSET(-1) FROM DUAL"));
    const QString server = c.value(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL")).toString();
    // Put back before the comparison. The call names no connection, so an offset left in place
    // could reach the tests that follow.
    suitedb::setClockOffset(0);
    EXPECT_EQ(server, yesterday);
    // A date minus its own TRUNC is the time of day as a fraction, below 1.
    EXPECT_EQ(show(c.value(QStringLiteral("SELECT CASE WHEN SYSDATE - TRUNC(SYSDATE) < 1 THEN 1 END FROM DUAL"))),
              QStringLiteral("1"));
}

// An empty text counts as null, and concatenation skips nulls, where plain SQLite would make the
// whole result null. DECODE also differs from =, since it matches null with null.
TEST_F(Adapter, FunctionsWithOracleNullAndTextRules)
{
    auto c = connect();
    // Division keeps its fraction: 0.1 + 1.75 - 1.5 gives 0.35, where SQLite's integer division
    // would give 0. TRUNC cuts towards zero (-1.5 to -1), while ROUND takes halves away from it
    // (-2.5 to -3). SUBSTR reads position 0 as 1 and counts a negative one from the end, giving ab
    // and def. Both INSTR calls find the b at 5, hence 5 * 10 + 5. LIKE minds the case, so 'Abc'
    // fails 'a%', and an escaped underscore matches only an underscore: 0110.
    expectAnswers(
        c,
        {
            {"SELECT NVL('', 'x') FROM DUAL", "x"},
            {"SELECT NVL(NULL, 0) + NVL(5, 0) FROM DUAL", "5"},
            {"SELECT NVL2(NULL, 'a', 'b') FROM DUAL", "b"},
            {"SELECT CASE WHEN '' IS NULL THEN 1 ELSE 0 END FROM DUAL", "1"},
            {"SELECT DECODE(NULL, NULL, 'nulo', 'outro') FROM DUAL", "nulo"},
            {"SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL", "dois"},
            {"SELECT DECODE(3, 1, 'um') FROM DUAL", "<null>"},
            {"SELECT DECODE('A', 'a', 'minuscula', 'maiuscula') FROM DUAL", "maiuscula"},
            {"SELECT TRUNC(12.34567, 4) FROM DUAL", "12.3456"},
            {"SELECT TRUNC(-1.5) FROM DUAL", "-1"},
            {"SELECT ROUND(2.675, 2) FROM DUAL", "2.68"},
            {"SELECT ROUND(-2.5) FROM DUAL", "-3"},
            {"SELECT ROUND(1234.5, -2) FROM DUAL", "1200"},
            // Values of 15 digits keep their last one.
            {"SELECT DECODE(ROUND(99999999999.9999, 4), 99999999999.9999, 'kept') || '|' || ROUND(12345678901234.4) "
             "|| '|' || TRUNC(99999999999999.9) FROM DUAL",
             "kept|12345678901234|99999999999999"},
            {"SELECT LPAD('7', 3, '0') || RPAD('abc', 2) || RPAD(' ', 3) || '|' FROM DUAL", "007ab   |"},
            {"SELECT SUBSTR('abcdef', 0, 2) || SUBSTR('abcdef', -3) FROM DUAL", "abdef"},
            {"SELECT INSTR('abcabc', 'b', 1, 2) * 10 + INSTR('abcabc', 'b', -1) FROM DUAL", "55"},
            {"SELECT UPPER('ação') || LOWER('ÇÃO') FROM DUAL", "AÇÃOção"},
            {"SELECT LENGTH(TRIM('   ')) FROM DUAL", "<null>"},
            {"SELECT GREATEST(1, 3, 2) || LEAST('b', 'a') FROM DUAL", "3a"},
            {"SELECT TO_NUMBER('12.5') * 2 FROM DUAL", "25"},
            {"SELECT 10 / 100 + 7 / 2 / 2 - 3 * 4 / 8 FROM DUAL", "0.35"},
            {"SELECT 'Rua A' || NULL || ' - ' || '' || 0.5 FROM DUAL", "Rua A - .5"},
            {"SELECT NVL(NULL || '', 'nulo') FROM DUAL", "nulo"},
            {"SELECT (SELECT COUNT(*) FROM DUAL WHERE 'Abc' LIKE 'a%') || (SELECT COUNT(*) FROM DUAL WHERE 'abc' LIKE 'a%') "
             "|| (SELECT COUNT(*) FROM DUAL WHERE 'a_c' LIKE 'a\\_c' ESCAPE '\\') || (SELECT COUNT(*) FROM DUAL WHERE 'abc' LIKE 'a\\_c' ESCAPE '\\') FROM DUAL",
             "0110"},
            {"SELECT TORVA.SO_NUMERO('12.345-678/0001') FROM DUAL", "123456780001"},
        });
    // The decimal separator is the point, so a comma makes the text no number.
    EXPECT_NE(c.error(QStringLiteral("SELECT TO_NUMBER('12,5') FROM DUAL")).indexOf(QLatin1String("ORA-01722")), -1);
}

TEST_F(Adapter, SessionPseudoColumnsAndUserenv)
{
    auto c = connect();
    // The folder's user is logged on as teste, and the session reports the name in upper case.
    expectAnswers(
        c,
        {
            {"SELECT USER FROM DUAL", "TESTE"},
            {"SELECT CASE WHEN UID > 100 THEN 1 END FROM DUAL", "1"},
            {"SELECT SYS_CONTEXT('USERENV', 'SESSION_USER') FROM DUAL", "TESTE"},
            {"SELECT SYS_CONTEXT('USERENV', 'DB_NAME') FROM DUAL", "DB"},
            {"SELECT CASE WHEN SYS_CONTEXT('USERENV', 'SERVER_HOST') IS NOT NULL AND SYS_CONTEXT('userenv', 'HOST') IS NOT NULL "
             "THEN 1 END FROM DUAL",
             "1"},
            {"SELECT COUNT(*) FROM DUAL WHERE 1 = 1", "1"},
        });
    // An unknown USERENV parameter raises an error instead of answering null.
    EXPECT_NE(c.error(QStringLiteral("SELECT SYS_CONTEXT('USERENV', 'NAO_EXISTE') FROM DUAL"))
                  .indexOf(QLatin1String("ORA-02003")),
              -1);
    // SET ROLE has to be accepted without an error.
    EXPECT_TRUE(c.error(QStringLiteral("SET ROLE TORVA_USER IDENTIFIED BY qualquer")).isEmpty());
}

TEST_F(Adapter, SequencesNamesWithoutRegardToCase)
{
    auto c = connect();
    // The sequence's position is not fixed in a shared folder, so the later checks are relative to
    // this first value.
    const qint64 first =
        c.value(QStringLiteral("SELECT TORVA_VEN.SQ_ROMANEIO.NEXTVAL SEQUENCIAL FROM DUAL")).toLongLong();
    EXPECT_EQ(c.value(QStringLiteral("SELECT Torva_Ven.SQ_Romaneio.NEXTVAL SEQUENCIAL FROM DUAL")).toLongLong(),
              first + 1);
    // The name without its schema, in lower case, must reach the same sequence. CURRVAL repeats
    // the session's last number and does not advance it.
    EXPECT_EQ(c.value(QStringLiteral("SELECT sq_romaneio.currval FROM DUAL")).toLongLong(), first + 1);
    // NEXTVAL inside an INSERT draws the next number, first + 2, which then has to be the highest
    // key in the table.
    c.exec(QStringLiteral(
        "INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (TORVA_VEN.SQ_ROMANEIO.NEXTVAL, 1)"));
    EXPECT_EQ(c.value(QStringLiteral("SELECT MAX(SEQUENCIAL_ROMANEIO) FROM TORVA_VEN.ROMANEIO")).toLongLong(),
              first + 2);
    EXPECT_NE(
        c.error(QStringLiteral("SELECT TORVA.SQ_NAO_EXISTE.NEXTVAL FROM DUAL")).indexOf(QLatin1String("ORA-02289")),
        -1);
    // CURRVAL has no value until this session has drawn a number from that sequence, and this new
    // connection has not.
    EXPECT_NE(c.error(QStringLiteral("SELECT TORVA.SQ_PREFERENCIA_USUARIO.CURRVAL FROM DUAL"))
                  .indexOf(QLatin1String("ORA-08002")),
              -1);
}

TEST_F(Adapter, RownumDeleteWithoutFromOrderingAndWindows)
{
    auto c = connect();
    // DELETE without FROM is Oracle's short form. It also empties the table, so the answers below
    // rest only on the four rows inserted next.
    c.exec(QStringLiteral("DELETE TORVA_VEN.PEDIDO"));
    // The nulls are there on purpose: row 2 has no order number and row 4 no company, which puts
    // null ordering and DISTINCT counts to the test.
    c.exec(QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO) "
                          "SELECT 1, 1, 10 FROM DUAL UNION ALL SELECT 2, 1, NULL FROM DUAL UNION ALL "
                          "SELECT 3, 2, 30 FROM DUAL UNION ALL SELECT 4, NULL, 40 FROM DUAL"));
    // Oracle sorts nulls as the highest value, the reverse of SQLite: descending by number starts
    // with row 2, and ascending by company leaves row 4 for last. COUNT(DISTINCT) skips nulls, so
    // the companies are 2, and within company 1 the numbers 10 and null count as 1. The windows
    // without a partition span all four rows, with 1 + 2 + 3 + 4 giving 4/10.
    expectAnswers(
        c,
        {
            {"SELECT COUNT(*) FROM (SELECT 1 FROM TORVA_VEN.PEDIDO WHERE ROWNUM <= 2)", "2"},
            {"SELECT COUNT(*) FROM (SELECT 1 FROM TORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND ROWNUM < 3)", "2"},
            {"SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO WHERE NUMERO_PEDIDO > 10 AND ROWNUM = 1 ORDER BY NUMERO_PEDIDO",
             "3"},
            {"SELECT MAX(POSICAO) FROM (SELECT ROWNUM POSICAO FROM TORVA_VEN.PEDIDO)", "4"},
            {"SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO ORDER BY NUMERO_PEDIDO DESC", "2"},
            {"SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO ORDER BY CODIGO_EMPRESA, SEQUENCIAL_PEDIDO", "1"},
            {"SELECT COUNT(DISTINCT CODIGO_EMPRESA) OVER () QTDE FROM TORVA_VEN.PEDIDO", "2"},
            {"SELECT MAX(QTDE) FROM (SELECT COUNT(DISTINCT NUMERO_PEDIDO) OVER (PARTITION BY CODIGO_EMPRESA) QTDE "
             "FROM TORVA_VEN.PEDIDO)",
             "1"},
            {"SELECT COUNT(1) OVER () || '/' || SUM(SEQUENCIAL_PEDIDO) OVER () FROM TORVA_VEN.PEDIDO", "4/10"},
            {"SELECT COUNT(*) FROM (SELECT * FROM (SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO /*FILTRO*/) X)", "4"},
        });
    // With and without an alias, these two remove rows 4 and 3. The update then gives rows 1 and 2
    // the values 10 and 20, which makes 2/30.
    c.exec(QStringLiteral("DELETE TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4"));
    c.exec(QStringLiteral("DELETE TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = 3"));
    c.exec(QStringLiteral(
        "UPDATE TORVA_VEN.PEDIDO P SET P.ORDEM_CARREGAMENTO = P.SEQUENCIAL_PEDIDO * 10 WHERE P.CODIGO_EMPRESA = 1"));
    EXPECT_EQ(show(c.value(QStringLiteral("SELECT COUNT(*) || '/' || SUM(ORDEM_CARREGAMENTO) FROM TORVA_VEN.PEDIDO"))),
              QStringLiteral("2/30"));
}

TEST_F(Adapter, LikeAnswersPathologicalPatternsAtOnce)
{
    // The search dialogs bind '%' + typed text + '%': the text may be anything a user types.
    auto c = connect();
    // Long enough that a matcher trying every way to split the text among the % signs would take
    // far too long, yet far shorter than the 65000 characters two of the patterns demand.
    const QString name(39, QLatin1Char('A'));
    // The first four patterns cannot match: there is no Q, no B, or too few characters. The last
    // four guard against a shortcut that refuses too much: in 'A%A' the % may stand for nothing,
    // so AA matches.
    const struct {
        QString pattern;
        QString value;
        const char* expected;
    } cases[] = {
        {QStringLiteral("%_%_%_%_%_%_%_%_%Q%"), name, "0"},
        {QStringLiteral("%A").repeated(10) + QStringLiteral("B%"), QString(40, QLatin1Char('A')), "0"},
        {QStringLiteral("%A").repeated(65000) + QStringLiteral("%"), name, "0"},
        {QStringLiteral("%_").repeated(65000), name, "0"},
        {QStringLiteral("%A%_%"), name, "1"},
        {QStringLiteral("A%A"), QStringLiteral("AA"), "1"},
        {QStringLiteral("%a_c%"), QStringLiteral("xxabcabdc"), "1"},
        {QStringLiteral("%%"), QStringLiteral("x"), "1"},
    };
    for (const auto& k : cases) {
        // A new clock per case, so a slow pattern is not hidden by quick ones.
        testsupport::CpuClock clock;
        // Value and pattern are bound, so they reach LIKE as data and the rewriter sees only the
        // short statement.
        const QVariant v = c.value(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE :V LIKE :P"),
                                   {{QStringLiteral("V"), k.value}, {QStringLiteral("P"), k.pattern}});
        // The message shows only the start of the pattern, as some run to 130000 characters.
        EXPECT_LT(clock.elapsed(), 50 * testsupport::kTimeFactor) << k.pattern.left(40).toStdString();
        EXPECT_EQ(show(v).toStdString(), k.expected) << k.pattern.left(40).toStdString();
    }
    // An escape character at the very end has nothing to escape, which Oracle reports as an error.
    EXPECT_NE(c.error(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE 'a' LIKE 'a\\' ESCAPE '\\'"))
                  .indexOf(QLatin1String("ORA-01424")),
              -1);
}

// Day 2958465 is 31/12/9999, the last one allowed, so 2958466 already fails. Huge and infinite
// numbers must give the same error, which means the range has to be checked before the number is
// turned into a calendar day.
TEST_F(Adapter, NumbersOutOfRangeGiveOracleErrorsOrPlainAnswers)
{
    auto c = connect();
    // Beyond the calendar (year 9999 ends near day 2,958,466).
    for (const char* sql :
         {"SELECT TO_CHAR(8e11, 'MON') FROM DUAL", "SELECT TO_CHAR(7e11, 'DD/MM/YYYY') FROM DUAL",
          "SELECT TO_CHAR(-8e11, 'DD/MM/YYYY') FROM DUAL", "SELECT TO_CHAR(2958466, 'YYYY') FROM DUAL",
          "SELECT TRUNC(1e300, 'MM') FROM DUAL", "SELECT LAST_DAY(9e18) FROM DUAL",
          "SELECT ADD_MONTHS(SYSDATE, 1e12) FROM DUAL", "SELECT ADD_MONTHS(SYSDATE, 120000) FROM DUAL",
          "SELECT TO_CHAR(1e999, 'DD/MM/YYYY') FROM DUAL"})
        EXPECT_NE(c.error(QString::fromUtf8(sql)).indexOf(QLatin1String("ORA-01841")), -1) << sql;
    // Day 00 and year 0000 are both wrong, so the check accepts any code that starts with ORA-01.
    EXPECT_NE(c.error(QStringLiteral("SELECT TO_DATE('00/01/0000', 'DD/MM/YYYY') FROM DUAL"))
                  .indexOf(QLatin1String("ORA-01")),
              -1);
    // Times both padding calls together: a text of 1e9 characters has to be refused by its length,
    // without being built. The limit lies between 32767, which works below, and 32768.
    testsupport::CpuClock clock;
    EXPECT_NE(c.error(QStringLiteral("SELECT LPAD('x', 1e9) FROM DUAL")).indexOf(QLatin1String("ORA-01489")), -1);
    EXPECT_NE(c.error(QStringLiteral("SELECT RPAD('x', 32768, 'y') FROM DUAL")).indexOf(QLatin1String("ORA-01489")),
              -1);
    EXPECT_LT(clock.elapsed(), 100 * testsupport::kTimeFactor);
    // Extreme arguments settle at the nearest sensible answer: rounding to 1e20 places leaves 1.5
    // alone, and to -1e20 places gives 0. Scaling 1e300 by 1e20 would overflow a double, so ROUND
    // must return it unchanged for the difference to be 0. SUBSTR from beyond either end is null,
    // so only the third call adds bc. 1e999 is infinite: it prints Inf without a mask, and under
    // '999' fills three digits and the sign with #.
    expectAnswers(
        c,
        {
            {"SELECT TO_CHAR(2958465, 'DD/MM/YYYY') FROM DUAL", "31/12/9999"},
            {"SELECT LENGTH(LPAD('x', 32767)) FROM DUAL", "32767"},
            {"SELECT ROUND(1.5, 1e20) || '|' || ROUND(1.5, -1e20) || '|' || TRUNC(2.5, 1e20) || '|' || TRUNC(25, -1e20) FROM DUAL",
             "1.5|0|2.5|0"},
            {"SELECT ROUND(1e300, 20) - 1e300 FROM DUAL", "0"},
            {"SELECT NVL(SUBSTR('abc', 1e30), 'nulo') || SUBSTR('abc', -1e30) || SUBSTR('abc', 2, 1e30) FROM DUAL",
             "nulobc"},
            {"SELECT INSTR('abc', 'c', 1e30) || INSTR('abc', 'c', 1, 1e30) || INSTR('abc', 'a', -1e30) FROM DUAL",
             "000"},
            {"SELECT TO_CHAR(1e999) || TO_CHAR(-1e999, '999') FROM DUAL", "Inf####"},
        });
}

} // namespace
