// The dataset behaviours the screens rely on: states and events with the silent abort, cached updates
// through an update object, fields, navigation, calculated and look-up fields, filter, master and detail.
#include "platform/Abort.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/UpdateSql.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

using namespace platform::data;

namespace {

// Exercises the dataset layer on a small table, comparing the rows a dataset holds with what db
// reads from the database. A typed value goes from the field to the record being edited and by
// post into the dataset's row. With an update object it is then written at once or, under cached
// updates, held until applyUpdates runs the matching statement; commitUpdates clears the pending
// marks and cancelUpdates drops the changes. The tests build their query with itens or by hand and
// set update object, filter or events around open.
class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Row 3 is the one with NULL in VALOR and DATA and the only one in group 2; many expected
        // counts and texts below rest on that. Plain CREATE TABLE needs a database that does not
        // have these tables yet.
        fx.execScript(
            QStringLiteral("CREATE TABLE TORVA.DS_ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
                           "VALOR NUMBER(15,2), DATA DATE, OBS CLOB, GRUPO NUMBER(5), FOTO BLOB);"
                           "CREATE TABLE TORVA.DS_GRUPO (GRUPO NUMBER(5) PRIMARY KEY, DESCRICAO VARCHAR2(40));"
                           "INSERT INTO TORVA.DS_ITEM VALUES (1, 'Alfa', 10.5, 45000.5, 'obs 1', 1, NULL);"
                           "INSERT INTO TORVA.DS_ITEM VALUES (2, 'Beta', 20, 45001, NULL, 1, NULL);"
                           "INSERT INTO TORVA.DS_ITEM VALUES (3, 'Gama', NULL, NULL, NULL, 2, NULL);"
                           "INSERT INTO TORVA.DS_GRUPO VALUES (1, 'Um');"
                           "INSERT INTO TORVA.DS_GRUPO VALUES (2, 'Dois');"));
    }

    std::unique_ptr<Query> itens(const QString& order = QStringLiteral("ORDER BY ID"))
    {
        auto q = std::make_unique<Query>(&fx.session());
        q->setObjectName(QStringLiteral("Q_Item"));
        q->sql() << QStringLiteral("SELECT ID, NOME, VALOR, DATA, OBS, GRUPO") << QStringLiteral("  FROM TORVA.DS_ITEM")
                 << order;
        return q;
    }

    // Reads through the same session as the queries, so it also sees what that session has written
    // but not yet committed.
    QVariant db(const QString& sql) { return fx.session().selectValue(sql); }

    // The statements come in the order modify, insert, delete. :ID is the new key and :OLD_ID the
    // key as it was read, which is why a changed key still finds its row. An insert stores 0 for a
    // null VALOR and always puts the row in group 1.
    UpdateSql fullUpdate{
        {QStringLiteral("UPDATE TORVA.DS_ITEM SET ID = :ID, NOME = :NOME, VALOR = :VALOR, DATA = :DATA"),
         QStringLiteral(" WHERE ID = :OLD_ID")},
        {QStringLiteral("INSERT INTO TORVA.DS_ITEM (ID, NOME, VALOR, GRUPO) VALUES (:ID, :NOME, NVL(:VALOR, 0), 1)")},
        {QStringLiteral("DELETE FROM TORVA.DS_ITEM WHERE ID = :OLD_ID")}};

    test::DbFixture fx;
};

} // namespace

TEST_F(DatasetTest, FieldsTakeTheirTypeFromTheDeclaredColumnAndValuesConvert)
{
    auto q = itens();
    q->open();
    EXPECT_EQ(q->recordCount(), 3);
    struct Expect {
        const char* field;
        FieldType type;
    };
    // NUMBER(10) can exceed 32 bits and becomes LargeInt, while NUMBER(5) fits an Integer;
    // decimals make a Float and a CLOB a Memo. The mixed case of the names shows that field lookup
    // ignores case.
    for (const Expect& e :
         {Expect{"id", FieldType::LargeInt}, Expect{"grupo", FieldType::Integer}, Expect{"Nome", FieldType::String},
          Expect{"VALOR", FieldType::Float}, Expect{"DATA", FieldType::DateTime}, Expect{"OBS", FieldType::Memo}})
        EXPECT_EQ(q->fieldByName(QString::fromLatin1(e.field))->dataType(), e.type) << e.field;
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->size(), 40);
    Field* data = q->fieldByName(QStringLiteral("DATA"));
    // 45000.5 counts days from 30/12/1899: day 45000 is 15/03/2023 and the half day is noon.
    EXPECT_EQ(data->asDateTime(), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    EXPECT_EQ(data->asString(), QStringLiteral("15/03/2023 12:00:00"));
    // The format acts on displayText alone: 10.5 shows as 10,50 there, while asString still gives
    // 10,5.
    q->fieldByName(QStringLiteral("VALOR"))->setDisplayFormat(QStringLiteral(",0.00"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR"))->displayText(), QStringLiteral("10,50"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR"))->asString(), QStringLiteral("10,5"));
    EXPECT_EQ(q->field(0)->asInteger(), 1);
    EXPECT_THROW(q->fieldByName(QStringLiteral("NADA")), DatabaseError);
    // The last row has a NULL VALOR. asFloat turns it into 0.0, so only isNull can tell it from a
    // real zero.
    q->last();
    EXPECT_TRUE(q->fieldByName(QStringLiteral("VALOR"))->isNull());
    EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR"))->asFloat(), 0.0);

    // A type override survives re-opening, and so do the field objects with their display formats.
    Field* valor = q->fieldByName(QStringLiteral("VALOR"));
    q->setFieldTypeOverride(QStringLiteral("ID"), FieldType::Float);
    q->close();
    q->open();
    // The pointers themselves are compared: code that holds a Field* may go on using it after
    // close and open.
    EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR")), valor);
    EXPECT_EQ(valor->displayFormat(), QStringLiteral(",0.00"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID"))->dataType(), FieldType::Float);
}

TEST_F(DatasetTest, AliasesWithBlanksAndAccentsAndAWrappedStatementWithCommentsAndMarkers)
{
    Query q(&fx.session());
    // The line holding the -- comment must end in a line break when the lines are joined, or the
    // closing parenthesis after it would be commented out too.
    q.sql() << QStringLiteral("SELECT * FROM (") << QStringLiteral("SELECT /*+RULE*/ I.NOME \"Preço Anterior\", ")
            << QStringLiteral("       I.ID \"Número Tabela\" /*PRG# 0263*/") << QStringLiteral("  FROM TORVA.DS_ITEM I")
            << QStringLiteral(" WHERE I.GRUPO = :GRUPO /*FILTRO*/") << QStringLiteral("-- :comentario")
            << QStringLiteral(") X");
    q.paramByName(QStringLiteral("grupo")).setAsInteger(1);
    // Only :GRUPO counts; the colon name inside the comment is not a parameter.
    EXPECT_EQ(q.params().count(), 1);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldNames(), (QStringList{QStringLiteral("Preço Anterior"), QStringLiteral("Número Tabela")}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("preço anterior"))->asString(), QStringLiteral("Alfa"));
    // The declared type is still found behind the alias and the outer SELECT *.
    EXPECT_EQ(q.fieldByName(QStringLiteral("NÚMERO TABELA"))->dataType(), FieldType::LargeInt);
}

// As on Oracle: a quoted alias keeps its case, an unquoted name is upper case.
TEST_F(DatasetTest, QuotedAliasesKeepTheirCaseAndUnquotedNamesAreUpperCase)
{
    Query q(&fx.session());
    q.setSqlText(QStringLiteral("SELECT * FROM (SELECT nome \"Nome\", grupo, id AS codigo, VALOR \"valor\" "
                                "FROM TORVA.DS_ITEM) X WHERE \"Nome\" = :NOME"));
    q.paramByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Alfa"));
    q.open();
    EXPECT_EQ(q.fieldNames(), (QStringList{QStringLiteral("Nome"), QStringLiteral("GRUPO"), QStringLiteral("CODIGO"),
                                           QStringLiteral("valor")}));
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(DatasetTest, ParametersKeepTheirValuesAcrossTextChangesAndNullRules)
{
    auto q = itens(QStringLiteral("WHERE GRUPO = :GRUPO ORDER BY ID"));
    q->paramByName(QStringLiteral("GRUPO")).setAsInteger(1);
    q->open();
    EXPECT_EQ(q->recordCount(), 2);
    // A new text with the same parameter name: its value stays; open() of an active query re-reads.
    q->sql()[2] = QStringLiteral("WHERE GRUPO = :grupo AND NOME <> :NOME ORDER BY ID");
    // :grupo in the new text takes over the 1 given to :GRUPO, as parameter names ignore case. Of
    // Alfa and Beta, the added condition leaves Beta.
    q->paramByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Alfa"));
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
    // '' and an unassigned parameter bind NULL: nothing compares equal to them.
    q->close();
    q->sql()[2] = QStringLiteral("WHERE NVL(NOME, 'x') = NVL(:VAZIO, 'x') OR ID = :NUNCA");
    q->paramByName(QStringLiteral("VAZIO")).setAsString(QString());
    q->open();
    // With VAZIO null, the first condition compares the names with 'x', which no row has. ID =
    // NULL is never true, so no row is left.
    EXPECT_TRUE(q->isEmpty());
}

TEST_F(DatasetTest, SilentAbortInBeforePostLeavesTheRecordBeingEditedWithTheTypedValues)
{
    auto q = itens();
    q->open();
    bool refuse = true;
    // The handler captures refuse by reference, so the test can switch the refusal off and post
    // the same record again.
    q->beforePost.add([&](Dataset&) {
        if (refuse)
            throw platform::Abort();
    });
    // The first pass refuses the post of an edit, the second that of an insert; both must stay
    // open in their own state.
    for (const bool inserting : {false, true}) {
        refuse = true;
        if (inserting) {
            q->append();
            q->fieldByName(QStringLiteral("ID"))->setAsInteger(9);
        } else {
            q->first();
            q->edit();
        }
        q->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Digitado"));
        EXPECT_THROW(q->post(), platform::Abort);
        EXPECT_EQ(q->state(), inserting ? DatasetState::Insert : DatasetState::Edit);
        EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Digitado"));
        // This holds in the insert pass too: a new record is not counted until it has been posted.
        EXPECT_EQ(q->recordCount(), 3);
        refuse = false;
        // Nothing is typed again: the post that was refused goes through with the values still in
        // the record.
        q->post();
        EXPECT_EQ(q->state(), DatasetState::Browse);
        EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Digitado"));
    }
    EXPECT_EQ(q->recordCount(), 4);
    // An abort in BeforeDelete keeps the row.
    q->beforeDelete.add([](Dataset&) { throw platform::Abort(); });
    EXPECT_THROW(q->deleteRecord(), platform::Abort);
    EXPECT_EQ(q->recordCount(), 4);
}

TEST_F(DatasetTest, EventsRunInTheOriginalsOrder)
{
    auto q = itens();
    QStringList log;
    // name is captured by value, because the parameter is gone by the time an event fires. log is
    // captured by reference, so the handlers share one list.
    auto hook = [&](EventList<Dataset&>& e, const char* name) {
        e.add([&log, name](Dataset&) { log << QString::fromLatin1(name); });
    };
    hook(q->beforeOpen, "BeforeOpen");
    hook(q->afterOpen, "AfterOpen");
    hook(q->afterScroll, "AfterScroll");
    hook(q->beforeInsert, "BeforeInsert");
    hook(q->onNewRecord, "OnNewRecord");
    hook(q->afterInsert, "AfterInsert");
    hook(q->beforeEdit, "BeforeEdit");
    hook(q->beforePost, "BeforePost");
    hook(q->afterPost, "AfterPost");
    hook(q->afterCancel, "AfterCancel");
    hook(q->beforeDelete, "BeforeDelete");
    hook(q->afterDelete, "AfterDelete");
    // An event takes several handlers: this one joins the logging handler on OnNewRecord and fills
    // a default.
    q->onNewRecord.add([](Dataset& d) { d.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("novo")); });
    q->open();
    q->next();
    q->append();
    EXPECT_FALSE(q->isModified()); // defaults of OnNewRecord are no change
    q->cancel();
    q->edit();
    q->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("x"));
    q->post();
    q->deleteRecord();
    // open gives the first three entries and next one AfterScroll. append gives four, ending in
    // AfterScroll, and cancel just AfterCancel. edit and post give three, and the delete ends in
    // AfterScroll because another row becomes current.
    EXPECT_EQ(log, (QStringList{"BeforeOpen", "AfterOpen", "AfterScroll", "AfterScroll", "BeforeInsert", "OnNewRecord",
                                "AfterInsert", "AfterScroll", "AfterCancel", "BeforeEdit", "BeforePost", "AfterPost",
                                "BeforeDelete", "AfterDelete", "AfterScroll"}));
}

TEST_F(DatasetTest, CachedUpdatesAreAppliedThroughTheUpdateObjectWithOldValues)
{
    auto q = itens();
    q->setCachedUpdates(true);
    q->setUpdateObject(&fullUpdate);
    q->open();
    // A Field follows the current record, so these two pointers serve the edited row and later the
    // appended one.
    Field* id = q->fieldByName(QStringLiteral("ID"));
    Field* nome = q->fieldByName(QStringLiteral("NOME"));

    q->edit(); // the key itself changes: the modify statement finds the row by OLD_ID
    id->setAsInteger(10);
    nome->setAsString(QStringLiteral("Alfa 2"));
    EXPECT_TRUE(nome->isModified());
    EXPECT_EQ(nome->oldValue().toString(), QStringLiteral("Alfa"));
    q->post();
    // post does not move the old value: it stays 1 until the change is written, as the modify
    // statement needs it for :OLD_ID.
    EXPECT_EQ(id->oldValue().toInt(), 1);
    EXPECT_EQ(q->updateStatus(), UpdateStatus::Modified);
    q->next();
    // next moved to Beta, so row 2 is the one deleted.
    q->deleteRecord();
    q->append();
    id->setAsInteger(4);
    nome->setAsString(QStringLiteral("Delta"));
    q->post();
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TORVA.DS_ITEM")).toInt(), 3); // nothing written yet

    q->applyUpdates();
    EXPECT_TRUE(q->updatesPending()); // until committed
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(db(QStringLiteral("SELECT NOME FROM TORVA.DS_ITEM WHERE ID = 10")).toString(), QStringLiteral("Alfa 2"));
    // Row 1 is gone because its key became 10, and row 2 because it was deleted.
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TORVA.DS_ITEM WHERE ID IN (1, 2)")).toInt(), 0);
    EXPECT_EQ(db(QStringLiteral("SELECT VALOR FROM TORVA.DS_ITEM WHERE ID = 4")).toInt(), 0); // NVL in the statement
    EXPECT_EQ(q->recordCount(), 3);
}

TEST_F(DatasetTest, AStatementLessUpdateObjectKeepsDeletionsOnScreenOnly)
{
    // Three ways of having no statement: a blank modify, an insert holding just a comment and an
    // empty delete list. None of them may be sent to the database.
    UpdateSql none({QStringLiteral(" ")}, {QStringLiteral("/* nada */")}, {});
    auto q = itens();
    q->setCachedUpdates(true);
    q->setUpdateObject(&none);
    q->open();
    // After a delete the following row becomes current, so the two calls remove Alfa and Beta and
    // the edit below falls on Gama.
    q->deleteRecord();
    q->deleteRecord();
    q->edit();
    q->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Marcado"));
    q->post();
    // Applying succeeds without writing: the dataset goes on with its single changed row while the
    // table keeps its three.
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Marcado"));
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TORVA.DS_ITEM")).toInt(), 3);
    q->close();
    q->open(); // reading again brings the rows back
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Alfa"));
}

TEST_F(DatasetTest, ModifyOnlyAndInsertOnlyObjectsWriteOnlyTheirKind)
{
    UpdateSql modifyOnly({QStringLiteral("UPDATE TORVA.DS_ITEM SET NOME = :NOME WHERE ID = :OLD_ID")}, {}, {});
    auto q = itens();
    q->setCachedUpdates(true);
    q->setUpdateObject(&modifyOnly);
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Novo nome"));
    q->post();
    // With no insert statement this row stays in the dataset and is skipped when applying. Its
    // NOME is never set, which the NOT NULL column would refuse if the row were written.
    q->append();
    q->fieldByName(QStringLiteral("ID"))->setAsInteger(50);
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(db(QStringLiteral("SELECT NOME FROM TORVA.DS_ITEM WHERE ID = 1")).toString(),
              QStringLiteral("Novo nome"));
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TORVA.DS_ITEM")).toInt(), 3);

    // The modify statement can be replaced at run time.
    modifyOnly.setModifySql({QStringLiteral("UPDATE TORVA.DS_ITEM SET VALOR = :VALOR WHERE ID = :OLD_ID")});
    // The cursor is still on the appended row, so it has to go back to row 1 first. The query
    // needs no new setUpdateObject: it uses the changed statement of the object it already has.
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(99.25);
    q->post();
    q->applyUpdates();
    EXPECT_DOUBLE_EQ(db(QStringLiteral("SELECT VALOR FROM TORVA.DS_ITEM WHERE ID = 1")).toDouble(), 99.25);
}

TEST_F(DatasetTest, AFailedSaveRollsBackAndKeepsTheCacheForAnotherTry)
{
    auto q = itens();
    q->setCachedUpdates(true);
    q->setUpdateObject(&fullUpdate);
    q->open();
    Session& s = fx.session();
    q->edit();
    // A valid change that is saved together with the failing one below, so the rollback has
    // something to undo.
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(1);
    q->post();
    q->last();
    q->edit();
    q->fieldByName(QStringLiteral("ID"))->setAsInteger(1); // breaks the key when written
    q->post();

    // The record editors' save: start, apply, commit, clear the cache; roll back and re-raise on error.
    auto save = [&] {
        const bool own = !s.inTransaction();
        if (own)
            s.startTransaction();
        try {
            // The order matters: the cache is cleared only after the session's commit. If applying
            // or committing throws, commitUpdates is not reached and the changes stay pending for
            // another try.
            q->applyUpdates();
            s.commit();
            q->commitUpdates();
        } catch (...) {
            s.rollback();
            throw;
        }
    };
    EXPECT_THROW(save(), DatabaseError);
    EXPECT_FALSE(s.inTransaction());
    // The first change was valid by itself, but the failed save must not leave it behind: the
    // table shows 10.5, not 1.
    EXPECT_DOUBLE_EQ(db(QStringLiteral("SELECT VALOR FROM TORVA.DS_ITEM WHERE ID = 1")).toDouble(), 10.5);
    EXPECT_TRUE(q->updatesPending());

    // The cursor is still on the last row, so this corrects the key that clashed. The change to
    // row 1 is still in the cache and goes out with the same save.
    q->edit();
    q->fieldByName(QStringLiteral("ID"))->setAsInteger(30);
    q->post();
    save();
    EXPECT_DOUBLE_EQ(db(QStringLiteral("SELECT VALOR FROM TORVA.DS_ITEM WHERE ID = 1")).toDouble(), 1.0);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TORVA.DS_ITEM WHERE ID = 30")).toInt(), 1);

    // Applying outside a transaction is all or nothing as well.
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(2);
    q->post();
    q->last();
    q->edit();
    q->fieldByName(QStringLiteral("NOME"))->clear(); // NOT NULL
    q->post();
    // The change of VALOR to 2 is undone along with the refused null NOME, so the table still
    // holds the 1 saved before.
    EXPECT_THROW(q->applyUpdates(), DatabaseError);
    EXPECT_DOUBLE_EQ(db(QStringLiteral("SELECT VALOR FROM TORVA.DS_ITEM WHERE ID = 1")).toDouble(), 1.0);
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    // ASSERT stops the test here, as the next line reads whatever row is current.
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), 1));
    // cancelUpdates goes back to the last saved value, 1, and not to the 10.5 read when the query
    // was opened.
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("VALOR"))->asFloat(), 1.0);
}

TEST_F(DatasetTest, WithoutCachedUpdatesEachPostAndDeleteWritesAtOnce)
{
    auto q = itens();
    q->setUpdateObject(&fullUpdate);
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("NOME"))->clear(); // NOT NULL: the write fails and the record stays in edit
    EXPECT_THROW(q->post(), DatabaseError);
    EXPECT_EQ(q->state(), DatasetState::Edit);
    q->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Já"));
    // The same edit is corrected and posted again; without cached updates the statement has run
    // when post returns.
    q->post();
    EXPECT_EQ(db(QStringLiteral("SELECT NOME FROM TORVA.DS_ITEM WHERE ID = 1")).toString(), QStringLiteral("Já"));
    // Row 1 is still current after the post, so it is the one removed from the table.
    q->deleteRecord();
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TORVA.DS_ITEM")).toInt(), 2);
    EXPECT_FALSE(q->updatesPending());
}

TEST_F(DatasetTest, NavigationLocateAndBookmarks)
{
    auto q = itens();
    q->open();
    QStringList names;
    // eof() is not yet true on arriving at the last row, only after a next() from there, so the
    // loop still reads Gama. last(), used below, sets it at once.
    for (q->first(); !q->eof(); q->next())
        names << q->fieldByName(QStringLiteral("NOME"))->asString();
    EXPECT_EQ(names, (QStringList{"Alfa", "Beta", "Gama"}));
    q->last();
    EXPECT_TRUE(q->eof());
    // From row 2 the first two calls reach rows 1 and 0. The third cannot move, which is what
    // makes bof() true.
    q->prior();
    q->prior();
    q->prior();
    EXPECT_TRUE(q->bof());
    EXPECT_EQ(q->currentRow(), 0);

    // "gam" finds "Gama" only with both options: one ignores the capital letter, the other accepts
    // the beginning of the text.
    EXPECT_TRUE(q->locate(QStringLiteral("NOME"), QStringLiteral("gam"),
                          LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID"))->asInteger(), 3);
    EXPECT_FALSE(q->locate(QStringLiteral("ID"), 42));
    // A locate that finds nothing leaves the cursor where it was.
    EXPECT_EQ(q->currentRow(), 2);
    // Several key fields are separated by semicolons, and their values come in the same order in
    // the list.
    EXPECT_TRUE(q->locate(QStringLiteral("GRUPO;NOME"), QVariantList{1, QStringLiteral("Beta")}));
    // lookup reads from another row without moving: Beta is still current at the refresh below.
    EXPECT_EQ(q->lookup(QStringLiteral("ID"), 1, QStringLiteral("NOME")).toString(), QStringLiteral("Alfa"));
    q->refresh(); // read again, same position
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Beta"));

    const Bookmark b = q->bookmark();
    q->first();
    EXPECT_TRUE(q->bookmarkValid(b));
    q->gotoBookmark(b);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Beta"));
    q->deleteRecord();
    // A bookmark ends with its row; going to it then raises an error and does not land on a
    // neighbouring row.
    EXPECT_FALSE(q->bookmarkValid(b));
    EXPECT_THROW(q->gotoBookmark(b), DatabaseError);
}

// A read that fails (its table gone) keeps the rows, the position and the filter's count as they were, and says why.
TEST_F(DatasetTest, ARefreshThatFailsKeepsTheRowsAndRaisesTheError)
{
    // Both passes stand on Beta at position 1, but the row count is 3 without the filter and 2
    // with it.
    for (const bool filtrado : {false, true}) {
        auto q = itens();
        if (filtrado) {
            q->setFilter(QStringLiteral("GRUPO = 1"));
            q->setFiltered(true);
        }
        q->open();
        q->next();
        const int count = q->recordCount();
        // With the table renamed, the statement of the open query can no longer run, so refresh
        // has to fail.
        fx.execScript(QStringLiteral("ALTER TABLE TORVA.DS_ITEM RENAME TO DS_ITEM_FORA;"));
        try {
            q->refresh();
            FAIL() << "refreshed a dropped table";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("DS_ITEM"))) << e.message().toStdString();
        }
        EXPECT_TRUE(q->isActive());
        EXPECT_EQ(q->recordCount(), count) << filtrado;
        EXPECT_EQ(q->currentRow(), 1);
        EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Beta"));
        // Moving to another row shows that the other rows were kept too, not just the current
        // record.
        q->first();
        EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR"))->asFloat(), 10.5);
        // The name is restored so that the second pass can open its query.
        fx.execScript(QStringLiteral("ALTER TABLE TORVA.DS_ITEM_FORA RENAME TO DS_ITEM;"));
    }
}

// Texts come back as their UTF-8 bytes decode, however long, and a string read keeps its value while the
// dataset edits, reads again and closes.
TEST_F(DatasetTest, TextsReadBackAsStoredAndAStringReadKeepsItsValue)
{
    // Six bytes repeated 6000 times make 36000 bytes, far past the 40 characters declared for
    // NOME.
    const QByteArray longText = QByteArray("ção ").repeated(6000);
    const QByteArray texts[] = {"Ação", "número 7", "\xE2\x82\xAC 10", "\xF0\x9F\x98\x80 ok", "a\xC3", "\xE2\x82",
                                "\xC0\xAF", "\xEF\xBB\xBFx", "\xC3\xA9\xEF\xBB\xBFy", longText,
                                // past eight ASCII bytes and within them: two- and three-byte letters, a mark
                                // that is no byte order mark there, an invalid byte
                                "Cliente n\xC3\xBAmero 12", "abcdefg\xC3\xA9", "abc\xE2\x82\xAC defgh",
                                "abcd\xEF\xBB\xBFxyz", "abcdefghij\xFFklmnop", "Fim"};
    QString script;
    // Written as hex, the exact bytes reach the table, even those that are not valid UTF-8 and
    // that a QString could not carry. The keys rise from 10 so that ORDER BY ID returns the
    // array's order, and group 3 keeps these rows apart from those of SetUp.
    for (int i = 0; i < int(std::size(texts)); ++i)
        script += QStringLiteral("INSERT INTO TORVA.DS_ITEM (ID, NOME, GRUPO) VALUES (%1, CAST(X'%2' AS TEXT), 3);")
                      .arg(10 + i)
                      .arg(QString::fromLatin1(texts[i].toHex()));
    fx.execScript(script);
    auto q = itens(QStringLiteral("WHERE GRUPO = 3 ORDER BY ID"));
    // An update object without statements, combined with cached updates, keeps the edit below in
    // memory, where cancelUpdates can drop it.
    UpdateSql none;
    q->setCachedUpdates(true);
    q->setUpdateObject(&none);
    q->open();
    // These strings are kept until after the close, to show that none of them depends on memory
    // the dataset reuses or frees.
    QStringList read;
    for (const QByteArray& t : texts) {
        read << q->fieldByName(QStringLiteral("NOME"))->asString();
        // The expected text is whatever QString::fromUtf8 makes of the same bytes, so broken
        // sequences must give the same replacement characters.
        EXPECT_EQ(read.back(), QString::fromUtf8(t)) << t.left(20).toHex().toStdString();
        EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->value().toString(), read.back());
        q->next();
    }
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Outra ação"));
    q->post();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Outra ação"));
    q->cancelUpdates();
    q->refresh();
    read[1].append(QStringLiteral(" e mais")); // a string read may change without touching the others
    q->close();
    // Entry 1 is the string that was extended above, so the suffix is expected there and nowhere
    // else.
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(read[i], QString::fromUtf8(texts[i]) + (i == 1 ? QStringLiteral(" e mais") : QString())) << i;
}

TEST_F(DatasetTest, CalculatedAndLookupFields)
{
    Query grupos(&fx.session());
    grupos.sql() << QStringLiteral("SELECT GRUPO, DESCRICAO FROM TORVA.DS_GRUPO");
    grupos.open();
    auto q = itens();
    Field* dobro = q->addCalculatedField(QStringLiteral("DOBRO"), FieldType::Float);
    // The arguments are the key field in this query, the dataset to search, its key field and the
    // field to show. grupos is opened first and, being declared before q, outlives it.
    Field* desc = q->addLookupField(QStringLiteral("DESC_GRUPO"), FieldType::String, QStringLiteral("GRUPO"), &grupos,
                                    QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO"));
    // For a row whose VALOR is NULL this gives 0, because asFloat reads NULL as 0.0.
    q->onCalcFields.add([](Dataset& d) {
        d.fieldByName(QStringLiteral("DOBRO"))->setAsFloat(d.fieldByName(QStringLiteral("VALOR"))->asFloat() * 2);
    });
    q->open();
    EXPECT_DOUBLE_EQ(dobro->asFloat(), 21.0);
    EXPECT_EQ(desc->asString(), QStringLiteral("Um"));
    // Row 2 is not the current one: look-up values are available for the other rows without moving
    // the cursor.
    EXPECT_EQ(q->displayTextAt(2, desc->index()), QStringLiteral("Dois"));
    q->edit();
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(4);
    q->fieldByName(QStringLiteral("GRUPO"))->setAsInteger(2);
    EXPECT_DOUBLE_EQ(dobro->asFloat(), 8.0); // recalculated while editing
    EXPECT_EQ(desc->asString(), QStringLiteral("Dois"));
    q->post();
    EXPECT_DOUBLE_EQ(dobro->asFloat(), 8.0);
}

TEST_F(DatasetTest, FilterWithAndTerms)
{
    auto q = itens();
    q->open();
    // The expression has no effect until setFiltered(true); after that, a new expression acts at
    // once.
    q->setFilter(QStringLiteral("GRUPO = 1 AND NOME <> 'Alfa'"));
    q->setFiltered(true);
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Beta"));
    // The new filter replaces the former one and does not narrow its result: Gama was hidden a
    // moment ago and is now the single row.
    q->setFilter(QStringLiteral("VALOR IS NULL"));
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID"))->asInteger(), 3);
    q->setFiltered(false);
    EXPECT_EQ(q->recordCount(), 3);
    // An operator the filter does not know is refused when the text is set, even with filtering
    // off.
    EXPECT_THROW(q->setFilter(QStringLiteral("GRUPO ~ 1")), DatabaseError);
}

TEST_F(DatasetTest, MasterAndDetailByParameters)
{
    Query master(&fx.session());
    master.sql() << QStringLiteral("SELECT GRUPO FROM TORVA.DS_GRUPO ORDER BY GRUPO");
    auto detail = itens(QStringLiteral("WHERE GRUPO = :GRUPO ORDER BY ID"));
    // The parameter :GRUPO is never assigned here; it takes the value of the master's field of the
    // same name.
    detail->setMasterSource(&master);
    master.open();
    detail->open();
    EXPECT_EQ(detail->recordCount(), 2);
    // Moving the master is enough to read the detail again: group 1 gave two rows, group 2 gives
    // Gama alone.
    master.next();
    EXPECT_EQ(detail->recordCount(), 1);
    EXPECT_EQ(detail->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Gama"));
}

TEST_F(DatasetTest, ReplaceCurrentRowMarksItClean)
{
    auto q = itens();
    q->setCachedUpdates(true);
    q->setUpdateObject(&fullUpdate);
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Mudado"));
    q->post();
    EXPECT_TRUE(q->updatesPending());
    // The values follow the order of the fields, here ID, NOME and VALOR; the list may stop before
    // the last field.
    q->replaceCurrentRow({1, QStringLiteral("Do servidor"), 7.5});
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Do servidor"));
    // The old value is replaced as well, so the row counts as just read and the edit posted before
    // leaves no trace.
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->oldValue().toString(), QStringLiteral("Do servidor"));
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("VALOR"))->asFloat(), 7.5);
}

TEST_F(DatasetTest, AQueryWithNoRowsGainsRowsByAppendAndAMemoryDatasetHoldsDeclaredColumns)
{
    UpdateSql none;
    // A condition that is never true gives no rows but still gives the columns, so append has
    // fields to fill.
    auto q = itens(QStringLiteral("WHERE 1 = 0"));
    q->setCachedUpdates(true);
    q->setUpdateObject(&none);
    q->open();
    EXPECT_TRUE(q->isEmpty());
    for (int i = 1; i <= 2; ++i) {
        q->append();
        q->fieldByName(QStringLiteral("ID"))->setAsInteger(100 + i);
        q->fieldByName(QStringLiteral("DATA"))->setAsDateTime(QDateTime(QDate(2024, 1, i), QTime(8, 0)));
        q->post();
    }
    EXPECT_EQ(q->recordCount(), 2);
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("DATA"))->asString(), QStringLiteral("01/01/2024 08:00:00"));

    // This dataset needs no session: its columns are declared first, and createDataset must come
    // before the first append.
    MemoryDataset cep;
    cep.addColumn(QStringLiteral("CEP"), FieldType::String, 8);
    cep.addColumn(QStringLiteral("CODIGO_CIDADE"), FieldType::Integer);
    cep.createDataset();
    cep.append();
    cep.fieldByName(QStringLiteral("cep"))->setAsString(QStringLiteral("01001000"));
    // Text given to an Integer column is converted.
    cep.fieldByName(QStringLiteral("CODIGO_CIDADE"))->setAsString(QStringLiteral("3550308"));
    cep.post();
    // insert places the new row before the current one, where append would put it at the end.
    cep.insert();
    cep.fieldByName(QStringLiteral("CEP"))->setAsString(QStringLiteral("20000000"));
    cep.post();
    cep.first();
    EXPECT_EQ(cep.fieldByName(QStringLiteral("CEP"))->asString(), QStringLiteral("20000000")); // inserted before
    EXPECT_EQ(cep.recordCount(), 2);
    cep.emptyDataset();
    EXPECT_TRUE(cep.isEmpty());
}

TEST_F(DatasetTest, DisabledControlsHearNothingUntilEnabled)
{
    auto q = itens();
    q->open();
    int moved = 0, reset = 0, inserted = 0;
    QObject::connect(q.get(), &Dataset::currentChanged, [&] { ++moved; });
    QObject::connect(q.get(), &Dataset::rowsReset, [&] { ++reset; });
    QObject::connect(q.get(), &Dataset::rowInserted, [&] { ++inserted; });
    int scrolls = 0;
    q->afterScroll.add([&](Dataset&) { ++scrolls; });
    q->disableControls();
    // The calls nest: two disables need two enables, so the first enableControls below still lets
    // no signal through.
    q->disableControls();
    for (q->first(); !q->eof(); q->next()) {
    }
    q->enableControls();
    EXPECT_EQ(moved, 0);
    q->enableControls();
    EXPECT_EQ(moved, 1);
    // The last enable sends a single reset and a single move, in place of the signals held back
    // during the loop.
    EXPECT_EQ(reset, 1);
    EXPECT_EQ(scrolls, 3); // the events still run
    q->append();
    // The signal comes with append itself, before any post.
    EXPECT_EQ(inserted, 1);
    // The view counts the record being inserted, which is also current, at position 3.
    EXPECT_EQ(q->viewRowCount(), 4);
    EXPECT_EQ(q->currentRow(), 3);
}

TEST_F(DatasetTest, DatesTravelAsDaysAndLargeValuesAsClobAndBlob)
{
    const QDateTime when(QDate(2024, 2, 29), QTime(17, 30));
    // The length is given because the data holds a zero byte, where a plain C string would end.
    const QByteArray jpeg("\xff\xd8\x00\x01 imagem", 11);
    // 70000 characters go past the 65535 that a 16-bit length could hold.
    const QString xml = QString(70000, u'x');
    fx.insert(QStringLiteral("TORVA.DS_ITEM"), {{QStringLiteral("ID"), 7},
                                                {QStringLiteral("NOME"), QStringLiteral("Datado")},
                                                {QStringLiteral("DATA"), when},
                                                {QStringLiteral("OBS"), xml},
                                                {QStringLiteral("FOTO"), jpeg}});
    Query q(&fx.session());
    q.sql() << QStringLiteral("SELECT DATA, TRUNC(DATA) DIA, DATA + 1 AMANHA, OBS, FOTO FROM TORVA.DS_ITEM")
            << QStringLiteral(" WHERE DATA BETWEEN :INICIO AND :FIM");
    // A date alone means midnight, so the range starts at 00:00 on the day. It ends at exactly the
    // stored moment: BETWEEN includes its limits, so the row is found only if the stored and the
    // bound value convert to the same number.
    q.paramByName(QStringLiteral("INICIO")).setAsDate(QDate(2024, 2, 29));
    q.paramByName(QStringLiteral("FIM")).setAsDateTime(when);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA"))->asDateTime(), when);
    for (const char* expression : {"DIA", "AMANHA"}) // typed from the expression, not declared by the table
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(expression))->dataType(), FieldType::DateTime) << expression;
    EXPECT_EQ(q.fieldByName(QStringLiteral("DIA"))->asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(q.fieldByName(QStringLiteral("AMANHA"))->asDateTime(), when.addDays(1));
    EXPECT_EQ(q.fieldByName(QStringLiteral("OBS"))->asString(), xml);
    EXPECT_EQ(q.fieldByName(QStringLiteral("FOTO"))->dataType(), FieldType::Blob);
    EXPECT_EQ(q.fieldByName(QStringLiteral("FOTO"))->asBytes(), jpeg);
}

// What a grid and a bound control show of a row, read from its stored cell: dates of each kind by their days
// (before the epoch too), a display format, texts and numbers; the record being edited shows its edited value.
TEST_F(DatasetTest, DisplayTextsOfTheStoredRowsAndOfTheRecordBeingEdited)
{
    // The day is the whole part and the time is the fraction without its sign: -1.25 is 29/12/1899
    // at 06:00, not a day and a quarter before the epoch.
    fx.execScript(QStringLiteral("INSERT INTO TORVA.DS_ITEM VALUES (4, 'Delta', 7, -1.25, NULL, 2, NULL);"));
    Query q(&fx.session());
    // The same column is read four times, so one stored value can be shown as date and time, date,
    // time, and with a format.
    q.sql() << QStringLiteral("SELECT ID, NOME, DATA, DATA DIA, DATA HORA, DATA CURTA FROM TORVA.DS_ITEM ORDER BY ID");
    q.setFieldTypeOverride(QStringLiteral("DIA"), FieldType::Date);
    q.setFieldTypeOverride(QStringLiteral("HORA"), FieldType::Time);
    q.open();
    q.fieldByName(QStringLiteral("CURTA"))->setDisplayFormat(QStringLiteral("dd/mm/yy hh:nn"));
    const QStringList fields{QStringLiteral("ID"),  QStringLiteral("NOME"), QStringLiteral("DATA"),
                             QStringLiteral("DIA"), QStringLiteral("HORA"), QStringLiteral("CURTA")};
    // Midnight shows the differences: the plain date and time leaves out the hour, while the Time
    // field and the explicit format write it. NULL gives an empty text in every column.
    const QStringList rows[] = {
        {"1", "Alfa", "15/03/2023 12:00:00", "15/03/2023", "12:00:00", "15/03/23 12:00"},
        {"2", "Beta", "16/03/2023", "16/03/2023", "00:00:00", "16/03/23 00:00"},
        {"3", "Gama", "", "", "", ""},
        {"4", "Delta", "29/12/1899 06:00:00", "29/12/1899", "06:00:00", "29/12/99 06:00"},
    };
    ASSERT_EQ(q.recordCount(), 4);
    for (int row = 0; row < 4; ++row)
        for (int f = 0; f < fields.size(); ++f) {
            const int index = q.fieldByName(fields[f])->index();
            // For the first field of each later row the cursor is still on the row before, so the
            // text is read from a row that is not current.
            EXPECT_EQ(q.displayTextAt(row, index), rows[row][f]) << "row " << row << ' ' << qPrintable(fields[f]);
            q.setCurrentRow(row);
            EXPECT_EQ(q.fieldByName(fields[f])->displayText(), rows[row][f]) << "current " << qPrintable(fields[f]);
        }
    q.setCurrentRow(0);
    q.edit();
    q.fieldByName(QStringLiteral("DATA"))->setAsDateTime(QDateTime(QDate(2026, 12, 19), QTime(8, 5)));
    q.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Alfa 2"));
    const int data = q.fieldByName(QStringLiteral("DATA"))->index();
    // Before any post, the row in edit shows the typed value in the grid text too, while row 1
    // below still shows its stored date.
    EXPECT_EQ(q.displayTextAt(0, data), QStringLiteral("19/12/2026 08:05:00"));
    EXPECT_EQ(q.displayTextAt(0, q.fieldByName(QStringLiteral("NOME"))->index()), QStringLiteral("Alfa 2"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA"))->displayText(), QStringLiteral("19/12/2026 08:05:00"));
    EXPECT_EQ(q.displayTextAt(1, data), QStringLiteral("16/03/2023"));
}
