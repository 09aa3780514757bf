// Every statement of the module and of the host's freight list, prepared on the demo schema through the
// dialect with every parameter bound, and its plan checked against the rules of PlanRules.cpp; every
// statement of the sources is in the catalogue; the stand-ins' own statements are checked the same way.
#include "statements/Catalogue.h"
#include "statements/DayValues.h"
#include "statements/PlanRules.h"
#include "statements/SearchProbe.h"
#include "statements/SourceSql.h"
#include "statements/StatementShape.h"
#include "support/DbFixture.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/QueryPlan.h"
#include "platform/data/Session.h"
#include "suitedb/generator/Generator.h"
#include "suitedb/suitedb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace {

using platform::data::CatalogStatement;
using platform::data::Runs;

// Each statement prepared through the dialect and its plan read; the statement's name with what failed.
std::vector<std::pair<const CatalogStatement*, std::vector<platform::data::StatementPlan>>>
plans(platform::data::Session& session, const platform::data::StatementList& all, QStringList& failures,
      const platform::data::PlanValues& values = {})
{
    std::vector<std::pair<const CatalogStatement*, std::vector<platform::data::StatementPlan>>> out;
    for (const CatalogStatement& s : all) {
        try {
            out.emplace_back(&s, platform::data::queryPlan(session, s.text(), values));
        } catch (const std::exception& e) {
            failures << s.name + QStringLiteral(": does not prepare: ") + QString::fromUtf8(e.what());
        }
    }
    return out;
}

TEST(StatementCatalogue, EveryStatementPrepares)
{
    test::DbFixture fx;
    const platform::data::StatementList all = statements::catalogue();
    ASSERT_GT(all.size(), 200u);
    QStringList failures;
    plans(fx.session(), all, failures);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// Every refused read of every plan, with the plan; with a probe, on its values.
QStringList refusedReads(platform::data::Session& session, statements::SearchProbe* probe = nullptr)
{
    const platform::data::StatementList all = statements::catalogue();
    QStringList problems;
    for (const auto& [s, statementPlans] :
         plans(session, all, problems, probe ? probe->values() : platform::data::PlanValues()))
        for (const platform::data::StatementPlan& plan : statementPlans) {
            const QStringList refused = statements::refusedReads(*s, plan, probe);
            for (const QString& r : refused)
                problems << s->name + QStringLiteral(": ") + r;
            if (!refused.isEmpty())
                problems << statements::planText(plan);
        }
    return problems;
}

TEST(StatementCatalogue, NoPlanReadsALargeTableWhole)
{
    test::DbFixture fx;
    const QStringList problems = refusedReads(fx.session());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

void openAsDemoUser(platform::data::Session& session, const QString& folder)
{
    suitedb::install();
    session.setParams({QStringLiteral("SERVER NAME=") + folder, QStringLiteral("USER NAME=") + suitedb::demoUser(),
                       QStringLiteral("PASSWORD=") + suitedb::demoPassword()});
    session.open();
}

// The same plans on a generated database of years of history (ROMANEIO_PLAN_DB=folder, made by
// suitedb-demo), as its demo user, with the values of the rows of its day: its indexes are those of a
// database made today, and a search may not match most of a large table with those values either.
TEST(StatementCatalogue, NoPlanReadsALargeTableWholeOnAGeneratedDatabase)
{
    const QString folder = qEnvironmentVariable("ROMANEIO_PLAN_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "ROMANEIO_PLAN_DB names no generated database";
    platform::data::Session session;
    openAsDemoUser(session, folder);
    statements::SearchProbe probe(session, statements::dayValues(session));
    const QStringList problems = refusedReads(session, &probe);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// Every search's reads on years of history (ROMANEIO_PLAN_DB) against a week's (generated here, the same
// day's shape), each with the values of its day: none may read more and more rows to keep the same.
class GrowingReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable("ROMANEIO_PLAN_DB");
        if (folder.isEmpty())
            GTEST_SKIP() << "ROMANEIO_PLAN_DB names no generated database";
        ASSERT_TRUE(weekDir.isValid());
        suitedb::generator::Options week;
        week.days = 7;
        suitedb::generator::generate(weekDir.filePath(QStringLiteral("week")), week);
        openAsDemoUser(weekSession, weekDir.filePath(QStringLiteral("week")));
        openAsDemoUser(yearsSession, folder);
        weekProbe.emplace(weekSession, statements::dayValues(weekSession));
        yearsProbe.emplace(yearsSession, statements::dayValues(yearsSession));
    }

    // The refusals of the statements whose names start with one of `names` (all with none).
    QStringList refusals(const QStringList& names = {})
    {
        platform::data::StatementList chosen;
        for (const CatalogStatement& s : statements::catalogue())
            if (names.isEmpty()
                || std::any_of(names.begin(), names.end(), [&](const QString& n) { return s.name.startsWith(n); }))
                chosen.push_back(s);
        QStringList problems;
        for (const auto& [s, statementPlans] : plans(yearsSession, chosen, problems, yearsProbe->values()))
            for (const platform::data::StatementPlan& plan : statementPlans)
                for (const QString& r : statements::growingReads(*s, plan, *weekProbe, *yearsProbe))
                    problems << s->name + QStringLiteral(": ") + r;
        return problems;
    }

    QTemporaryDir weekDir;
    platform::data::Session weekSession;
    platform::data::Session yearsSession;
    std::optional<statements::SearchProbe> weekProbe;
    std::optional<statements::SearchProbe> yearsProbe;
};

TEST_F(GrowingReads, NoSearchReadsMoreRowsAsTheHistoryGrowsToKeepTheSame)
{
    const QStringList problems = refusals();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// The day planning's and the add-to-manifest dialog's waiting orders as they were searched before their
// index held the closing and the state: through the company's orders without a manifest, where the
// cancelled ones pile up.
TEST_F(GrowingReads, WaitingOrdersSearchedWithoutTheirStateInTheIndexAreRefused)
{
    const QStringList waiting{QStringLiteral("RomaneioPlanejamento.Q_SetorEntrega"),
                              QStringLiteral("RomaneioPlanejamento.Q_PedidoDisponivel"),
                              QStringLiteral("TF_AdicionaPedidoRomaneio.Q_PedidosEquipe"),
                              QStringLiteral("TF_AdicionaPedidoRomaneio.Q_PedidosRegiao")};
    const QStringList now = refusals(waiting);
    EXPECT_TRUE(now.isEmpty()) << now.join(u'\n').toStdString();
    QSqlQuery q(yearsSession.database());
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX TORVA_VEN.IX_PEDIDO_EMPRESA_ROMANEIO_SIT")));
    const QStringList before = refusals(waiting);
    ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
    for (const QString& name : waiting)
        EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&](const QString& r) { return r.startsWith(name); }))
            << name.toStdString() << " is not refused:\n"
            << before.join(u'\n').toStdString();
}

TEST(StatementShape, OneStatementOrOneBlock)
{
    const std::pair<const char*, const char*> casos[] = {
        {"SELECT ';' X FROM DUAL /* a; b */", ""},
        {"  DELETE FROM T WHERE A = :A;  ", "a \";\" after the statement"},
        {"UPDATE T SET A = 1; DELETE FROM T", "more than one statement"},
        {"begin \n DELETE FROM T WHERE A = :A;  \nend;", ""},
        {"DECLARE V NUMBER; BEGIN IF V > 0 THEN NULL; END IF; V := CASE WHEN V > 1 THEN 1 END; END BLOCO;", ""},
        {"BEGIN NULL; END", "a block whose END has no \";\""},
        {"BEGIN NULL;", "a block without its END"},
        {"BEGIN NULL; END; BEGIN NULL; END;", "text after the block's END;"},
        {"  ", "no statement"},
    };
    for (const auto& [sql, problema] : casos)
        EXPECT_EQ(statements::shapeProblem(QString::fromUtf8(sql)), QString::fromUtf8(problema)) << sql;

    // 30 characters pass; the server counts the bytes of a quoted name.
    const QString sql = QStringLiteral("SELECT T.UM_NOME_DE_TRINTA_CARACTERES_X \"Descrição da Condição Pagament\" "
                                       "FROM T WHERE T.A = :UM_PARAMETRO_DE_TRINTA_E_UM_CHAR");
    EXPECT_EQ(statements::longNames(sql), QStringList({QStringLiteral("Descrição da Condição Pagament"),
                                                       QStringLiteral("UM_PARAMETRO_DE_TRINTA_E_UM_CHAR")}));
}

// The server refuses a text with a ";" of its own outside a block, and (before 12.2) any name longer than
// 30 bytes; the dialect and SQLite would let both pass.
TEST(StatementCatalogue, EachTextIsOneStatementOrOneBlockWithNamesTheServerTakes)
{
    QStringList problems;
    for (const CatalogStatement& s : statements::catalogue()) {
        const QString text = s.text();
        const QString shape = statements::shapeProblem(text);
        if (!shape.isEmpty())
            problems << s.name + QStringLiteral(": ") + shape;
        for (const QString& name : statements::longNames(text))
            problems << s.name + QStringLiteral(": the name ") + name + QStringLiteral(" is too long");
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// The suite's schema as the stand-in declares it: no table, column or index name the server would refuse.
TEST(StatementCatalogue, TheSchemasNamesFitTheServer)
{
    const QDir schema(QStringLiteral(ROMANEIO_SOURCE_DIR "/suitedb/schema"));
    const QStringList files = schema.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    QStringList problems;
    for (const QString& name : files) {
        QFile f(schema.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const QString& tooLong : statements::longNames(QString::fromUtf8(f.readAll())))
            problems << name + QStringLiteral(": ") + tooLong;
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST(StatementCatalogue, NamesAreUnique)
{
    QSet<QString> seen;
    QStringList twice;
    for (const CatalogStatement& s : statements::catalogue())
        if (seen.contains(s.name))
            twice << s.name;
        else
            seen.insert(s.name);
    EXPECT_TRUE(twice.isEmpty()) << twice.join(u'\n').toStdString();
}

TEST(StatementCatalogue, HoldsEveryStatementOfTheSources)
{
    QStringList texts;
    for (const CatalogStatement& s : statements::catalogue()) {
        texts << statements::normalized(s.sql) << statements::normalized(s.text());
        for (const auto& m : s.markers)
            texts << statements::normalized(m.second);
    }
    QStringList missing;
    for (const statements::SourceSql& lit :
         statements::sqlInFolders({QStringLiteral("src"), QStringLiteral("host")}, {QStringLiteral("src/platform/")})) {
        bool found = false;
        for (const QString& t : texts)
            found = found || statements::occursIn(lit.text, t);
        if (!found)
            missing << QStringLiteral("%1:%2: %3")
                           .arg(lit.file)
                           .arg(lit.line)
                           .arg(statements::normalized(lit.text).left(100));
    }
    EXPECT_TRUE(missing.isEmpty())
        << "Statements missing from the catalogue (tests/statements/README.md says how to add them):\n"
        << missing.join(u'\n').toStdString();
}

TEST(StatementCatalogue, StandInStatementsPrepareAndReadNoLargeTableWhole)
{
    test::DbFixture fx;
    QStringList problems;
    const auto standIns = statements::sqlInFolders({QStringLiteral("suitedb/routines")});
    ASSERT_GT(standIns.size(), 10u);
    for (const statements::SourceSql& lit : standIns) {
        // The stand-ins speak SQLite: "?" parameters, names placed with %1.
        QString text = lit.text;
        text.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral("NULL"));
        const CatalogStatement s(QStringLiteral("%1:%2").arg(lit.file).arg(lit.line), text);
        try {
            const platform::data::StatementPlan plan = statements::nativePlan(fx.session(), text);
            const QStringList refused = statements::refusedReads(s, plan);
            for (const QString& r : refused)
                problems << s.name + QStringLiteral(": ") + r;
        } catch (const std::exception& e) {
            problems << s.name + QStringLiteral(": does not prepare: ") + QString::fromUtf8(e.what());
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

} // namespace
