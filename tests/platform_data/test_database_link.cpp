// Tables of another unit's database read through a database link (SCHEMA.TABLE@LINK).
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/dialect/DialectError.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

using namespace platform::data;

// Checks that SCHEMA.TABLE@LINK reads the linked unit's table while the plain name still reads the
// local one. A link is registered on the fixture's folder with the schemas it covers, and rows
// with the same key but different texts tell the two sides apart. Names that cannot be resolved
// must raise an error that mentions the link.
TEST(DatabaseLink, ReadsTheLinkedUnitsTablesBesideTheLocalOnesWithTheirDates)
{
    test::DbFixture fx;
    suitedb::addDatabaseLink(fx.folder(), QStringLiteral("unidade_2"), {QStringLiteral("TORVA_PEC")});
    // The linked tables live in main under their full name, link in upper case although it was
    // registered in lower case. The quotes keep the dot and the @ inside one identifier.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO) VALUES (1, 'Local');"
        "INSERT INTO main.\"TORVA_PEC.PROPRIEDADE_RURAL@UNIDADE_2\" (ID_PROPRIEDADE_RURAL, DESCRICAO) VALUES (1, 'Remota');"
        "INSERT INTO main.\"TORVA_PEC.PESAGEM@UNIDADE_2\" (ID_PESAGEM, DATA_CRIACAO) VALUES (7, 45000.5);"));
    Session* s = &fx.session(); // open before the link was made: it sees the link all the same
    EXPECT_EQ(
        s->selectValue(
             QStringLiteral("SELECT R.DESCRICAO || '/' || L.DESCRICAO FROM TORVA_PEC.PROPRIEDADE_RURAL@unidade_2 R "
                            "JOIN TORVA_PEC.PROPRIEDADE_RURAL L ON L.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL"))
            .toString(),
        QStringLiteral("Remota/Local"));
    // Unaliased, columns may still name the table.
    EXPECT_EQ(
        s->selectValue(QStringLiteral("SELECT PROPRIEDADE_RURAL.DESCRICAO FROM TORVA_PEC.PROPRIEDADE_RURAL@UNIDADE_2"))
            .toString(),
        QStringLiteral("Remota"));
    Query q(s);
    q.setSqlText(QStringLiteral("SELECT P.DATA_CRIACAO FROM TORVA_PEC.PESAGEM@UNIDADE_2 P"));
    q.open();
    // 45000.5 is 45000 days after 30/12/1899 plus half a day, hence noon.
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA_CRIACAO"))->asDateTime(), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
}

TEST(DatabaseLink, AnUnknownLinkOrATableOutsideTheLinkedSchemasFailsLoudly)
{
    test::DbFixture fx;
    suitedb::addDatabaseLink(fx.folder(), QStringLiteral("UNIDADE_2"), {QStringLiteral("TORVA_PEC")});
    auto s = fx.openSession();
    // An unregistered link, a schema missing from the link's list, and an @ with no link name
    // after it.
    for (const char* sql :
         {"SELECT 1 FROM TORVA_PEC.PROPRIEDADE_RURAL@UNIDADE_9", "SELECT 1 FROM TORVA_PCP.LOTE_ENTRADA@UNIDADE_2",
          "SELECT 1 FROM TORVA_PEC.PROPRIEDADE_RURAL@"}) {
        try {
            s->selectValue(QString::fromLatin1(sql));
            ADD_FAILURE() << sql;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("database link"))) << e.what();
        }
    }
}
