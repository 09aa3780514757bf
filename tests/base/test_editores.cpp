// The record editors through a small descendant bound to a list's query of TORVA.TESTE_REGISTRO.
#include "BaseFixture.h"

#include "base/TF_DetailGrid2.h"
#include "base/TF_DetailGrid5.h"
#include "frame/TF_Erro.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FocusRules.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using basetest::Script;
using platform::data::DatasetState;
using platform::data::Query;
using platform::ui::Answer;

namespace {

// An editor of one record: code, name (with an exit check) and a note, a detail grid and a button of
// its own, as the module's editors have.
template <class Base>
class Editor : public Base {
public:
    // Widgets are created with the editor as parent, so Qt deletes them with it. FormLayout, Bar
    // and FirstTabField belong to the template's base and need this-> because Base depends on the
    // template argument.
    explicit Editor(Query* q)
    {
        DBEditId = new platform::ui::DBEdit(this);
        DBEditId->setDataSource(q, QStringLiteral("ID"));
        DBEdit1 = new platform::ui::DBEdit(this);
        DBEdit1->setDataSource(q, QStringLiteral("NOME"));
        DBMemo1 = new platform::ui::DBMemo(this);
        DBMemo1->setDataSource(q, QStringLiteral("OBS"));
        DBGrid1 = new platform::ui::DataGrid(this);
        DBGrid1->setGridStyle(platform::ui::DataGrid::PlainGrid);
        DBGrid1->setReadOnly(false);
        B_Extra =
            base::addToolButton(this->Bar, QStringLiteral("B_Extra"), QStringLiteral("E&xtra"), QString(), 70, 26);
        for (QWidget* w : {static_cast<QWidget*>(DBEditId), static_cast<QWidget*>(DBEdit1),
                           static_cast<QWidget*>(DBMemo1), static_cast<QWidget*>(DBGrid1)})
            this->FormLayout->addWidget(w);
        this->FirstTabField = DBEditId;
        // Counts how often the name field's exit check runs. No test calls the handler itself, so
        // the count shows what the editor does when focus leaves or a save begins.
        platform::ui::setOnExit(DBEdit1, [this] { ++exits; });
    }
    // OnCommit is assigned after the base's FormCreate, so this recorder is the handler in place
    // when FormCreate returns. It copies exits at that moment, which lets a test prove that the
    // exit check came before the commit and not after it.
    void FormCreate() override
    {
        Base::FormCreate();
        this->OnCommit = [this](int flag) {
            commits.push_back(flag);
            exitsAtCommit = exits;
        };
    }
    platform::ui::DBEdit* DBEditId;
    platform::ui::DBEdit* DBEdit1;
    platform::ui::DBMemo* DBMemo1;
    platform::ui::DataGrid* DBGrid1;
    QToolButton* B_Extra;
    int exits = 0;
    // Stays -1 until the first commit, so a commit made with no exit check (0) can be told from no
    // commit at all.
    int exitsAtCommit = -1;
    // Flags passed to OnCommit, in call order. The tests expect 0 from a save and 1 from a delete,
    // and no entry from an attempt that failed.
    std::vector<int> commits;
};

using Editor5 = Editor<TF_DetailGrid5>;
using Editor2 = Editor<TF_DetailGrid2>;

} // namespace

// Each test starts with two stored records, Ana (ID 1) and Bruno (ID 2), and an open query with
// cached updates. Edits therefore live in q until an editor applies them through upd, and the
// tests compare the two sides: q for what the editor holds, stored() for what reached the table.
class Editores : public BaseTest {
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        testTable({QStringLiteral("Ana"), QStringLiteral("Bruno")});
        q = std::make_unique<Query>(&Data_Base());
        q->setSqlText(QStringLiteral("SELECT ID, NOME, OBS FROM TORVA.TESTE_REGISTRO ORDER BY ID"));
        upd.setInsertSql(
            {QStringLiteral("INSERT INTO TORVA.TESTE_REGISTRO (ID, NOME, OBS) VALUES (:ID, :NOME, :OBS)")});
        // The row is found by :OLD_ID, the key as it was read, and ID itself is not in the SET
        // list. Changing the key of an existing record would not be written by this statement.
        upd.setModifySql(
            {QStringLiteral("UPDATE TORVA.TESTE_REGISTRO SET NOME = :NOME, OBS = :OBS WHERE ID = :OLD_ID")});
        upd.setDeleteSql({QStringLiteral("DELETE FROM TORVA.TESTE_REGISTRO WHERE ID = :OLD_ID")});
        q->setCachedUpdates(true);
        // The query gets the address of upd, so a test can replace a statement in upd later and
        // the next apply uses it. ExcluiRegistro depends on that to provoke a failing delete.
        q->setUpdateObject(&upd);
        q->open();
    }
    void TearDown() override
    {
        // The query goes first, while the database is still set up and upd still exists. Members
        // are destroyed in reverse order, so without this reset upd would be gone before the query
        // that points to it.
        q.reset();
        BaseTest::TearDown();
    }
    // Runs its own SELECT instead of reading q, so a change that is only cached does not show up
    // here.
    QStringList stored() { return column(QStringLiteral("SELECT NOME FROM TORVA.TESTE_REGISTRO ORDER BY ID")); }
    void set(const char* field, const QVariant& v) { q->fieldByName(QString::fromLatin1(field))->setValue(v); }

    std::unique_ptr<Query> q;
    platform::data::UpdateSql upd;
};

// ---- the save ----

TEST_F(Editores, GravaRejectedRollsBackAndKeepsTheEditorOpen)
{
    Editor5 editor(q.get());
    Script script;
    // The handler runs while NovoRegistro has the editor open, and stands for the user. The first
    // click on B_Grava opens the error window inside this handler, which is why the answer to that
    // window is queued after it.
    script.modal([&](QDialog&) {
        set("ID", 3); // no name: the table refuses it
        screentest::click(editor.B_Grava);
        EXPECT_TRUE(editor.isVisible());
        // Edit, not Insert, although NovoRegistro started the record: after the refused save the
        // same record is open again with its values, so the user only has to add the name.
        EXPECT_EQ(q->state(), DatasetState::Edit);
        EXPECT_EQ(q->fieldByName(QStringLiteral("ID"))->asInteger(), 3);
        EXPECT_FALSE(Data_Base().inTransaction());
        EXPECT_EQ(stored(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno")}));
        EXPECT_TRUE(editor.commits.empty());

        set("NOME", QStringLiteral("Carla"));
        screentest::click(editor.B_Grava);
        EXPECT_FALSE(editor.isVisible());
        return int(Answer::Ok);
    });
    script.modal(int(Answer::Ok)); // the error window
    editor.NovoRegistro(q.get());
    // ASSERT rather than EXPECT, because the next line reads index 1: entry 0 is the editor and
    // entry 1 the error window nested in it.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("TF_Erro"));
    EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith(QLatin1String("ORA-01400: ")))
        << F_Erro->sMensagemTecnica.toStdString();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")}));
    // One entry for two clicks on B_Grava: the refused save did not call OnCommit.
    EXPECT_EQ(editor.commits, std::vector<int>{0});
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->state(), DatasetState::Browse);
}

TEST_F(Editores, GravaCommitsTheCallersTransactionToo)
{
    Editor5 editor(q.get());
    editor.created();
    // The caller's transaction is opened before the editor saves, and Zeca is inserted inside it.
    // No dialog runs in this test, so MainTable is set by hand and Altera and Grava are called
    // directly.
    Data_Base().startTransaction();
    fx.insert(QStringLiteral("TORVA.TESTE_REGISTRO"),
              {{QStringLiteral("ID"), 7}, {QStringLiteral("NOME"), QStringLiteral("Zeca")}});
    editor.MainTable = q.get();
    editor.Altera();
    set("NOME", QStringLiteral("Ana Maria"));
    editor.Grava();
    EXPECT_FALSE(Data_Base().inTransaction());
    // Had Grava left the transaction open, this rollback would remove Zeca and the new name, and
    // the comparison below would fail.
    Data_Base().rollback(); // nothing left to undo
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("Ana Maria"), QStringLiteral("Bruno"), QStringLiteral("Zeca")}));
}

// ---- the close question ----

TEST_F(Editores, CloseQuestion)
{
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    const struct {
        const char* caso;
        const char* field;
        Answer answer; // None: no question
        // The name stored in the first record after the case. The cases share one table and run in
        // order, so the value left by "yes saves" is also what the two later cases must find
        // untouched.
        const char* nome;
    } cases[] = {
        {"unchanged", nullptr, Answer::None, "Ana"},
        {"yes saves", "NOME", Answer::Yes, "Alterado 1"},
        {"no cancels", "NOME", Answer::No, "Alterado 1"},
        {"a memo asks", "OBS", Answer::No, "Alterado 1"},
    };
    // n is raised before use, so the text typed is the index of the case: "yes saves" has n = 2
    // and types "Alterado 1". "no cancels" types "Alterado 2", which must not be stored, so
    // "Alterado 1" is still expected.
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        Editor5 editor(q.get());
        Script script;
        script.modal([&](QDialog&) {
            if (c.field)
                set(c.field, QStringLiteral("Alterado %1").arg(n - 1));
            screentest::click(editor.B_Sair);
            EXPECT_FALSE(editor.isVisible()) << c.caso;
            return int(Answer::Cancel);
        });
        // An answer is queued only where a question is expected, so the script matches the number
        // of windows checked below.
        if (c.answer != Answer::None)
            script.answer(c.answer);
        // AlteraRegistro edits the record the query stands on, so the cursor is put back on the
        // first one for each case.
        q->first();
        editor.AlteraRegistro(q.get());
        // The editor counts as one window and the question as the second, so 1 means that it
        // closed without asking.
        EXPECT_EQ(script.shown().size(), c.answer == Answer::None ? 1 : 2) << c.caso;
        if (c.answer != Answer::None) {
            ASSERT_GE(script.shown().size(), 2);
            EXPECT_EQ(script.shown()[1].text, pergunta);
            EXPECT_EQ(script.shown()[1].buttons, platform::ui::MsgButtons::YesNoCancel);
        }
        EXPECT_EQ(stored().value(0), QString::fromLatin1(c.nome)) << c.caso;
        EXPECT_EQ(q->state(), DatasetState::Browse);
        EXPECT_FALSE(q->updatesPending());
    }
}

TEST_F(Editores, CancelAtTheCloseQuestionKeepsTheEditorInEdit)
{
    Editor5 editor(q.get());
    Script script;
    script.modal([&](QDialog&) {
        set("NOME", QStringLiteral("Alterado"));
        editor.close();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(q->state(), DatasetState::Edit);
        EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Alterado"));
        return int(Answer::Cancel);
    });
    // Two answers because the question comes twice. Cancel answers the close() in the handler and
    // keeps the editor open with its change; when the handler returns, the editor ends with that
    // change still pending and asks again, and No drops it.
    script.answer(Answer::Cancel).answer(Answer::No);
    editor.AlteraRegistro(q.get());
    EXPECT_EQ(stored().value(0), QStringLiteral("Ana"));
}

// ---- the read-only opening ----

TEST_F(Editores, ReadOnlyOpeningDisablesSavingAndGivesTheStatesBack)
{
    Editor5 editor(q.get());
    editor.B_Extra->setEnabled(false); // a state of the screen's own, to be kept
    // Compares the whole set of controls with one flag. B_Sair stays enabled and B_Extra disabled
    // in both modes, so an editor that simply enabled or disabled everything would fail.
    const auto check = [&](bool readOnly) {
        EXPECT_EQ(editor.B_Novo->isEnabled(), !readOnly);
        EXPECT_EQ(editor.B_Grava->isEnabled(), !readOnly);
        EXPECT_TRUE(editor.B_Sair->isEnabled());
        EXPECT_FALSE(editor.B_Extra->isEnabled());
        for (QAction* a : {editor.Novo1, editor.Grava1, editor.Adiciona1, editor.Modifica1, editor.Exclui1})
            EXPECT_EQ(a->isEnabled(), !readOnly) << a->objectName().toStdString();
        EXPECT_TRUE(editor.Sair1->isEnabled());
        EXPECT_EQ(editor.DBGrid1->isReadOnly(), readOnly);
    };
    // The flags are no insert, no update and no delete, in that order; denying the update alone is
    // enough to open the editor read-only.
    rights(false, true, false);
    // The second opening starts from an editor that was already opened read-only. If it remembered
    // the disabled states as the ones to give back, the check(false) calls at the end would fail.
    for (int opening = 0; opening < 2; ++opening) {
        Script script;
        script.modal([&](QDialog&) {
            check(true);
            set("NOME", QStringLiteral("Alterado"));
            screentest::click(editor.B_Sair); // no question
            return int(Answer::Cancel);
        });
        editor.AlteraRegistro(q.get());
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(editor.NO_Update);
    }
    EXPECT_EQ(stored().value(0), QStringLiteral("Ana")) << "nothing written";

    rights(false, false, false);
    Script script;
    script.modal([&](QDialog&) {
        check(false);
        return int(Answer::Cancel);
    });
    // The same editor is reused with full rights. The new record is left untouched, so closing it
    // asks nothing and no answer is queued.
    editor.NovoRegistro(q.get());
    check(false);
}

// ---- deleting ----

TEST_F(Editores, ExcluiRegistro)
{
    Editor5 editor(q.get());
    // The OnCommit recorder is installed in FormCreate, and no window is shown here that would
    // bring it about, so created() comes before the deletes.
    editor.created();
    q->first();
    // With false no question is shown, and the third argument is taken as the answer in its place.
    // No must leave the record alone, just as the same answer given in the box does below.
    editor.ExcluiRegistro(q.get(), false, Answer::No);
    {
        Script script;
        script.answer(Answer::No);
        editor.ExcluiRegistro(q.get());
        EXPECT_EQ(script.last().text, QStringLiteral("Deseja excluir registro?"));
    }
    EXPECT_EQ(stored().size(), 2) << "not Yes: nothing deleted";

    // The table does not exist, so the delete fails only when it is applied, after the row has
    // already left the cache. The checks that follow expect the row back in q and the exception
    // passed on to the caller.
    upd.setDeleteSql({QStringLiteral("DELETE FROM TORVA.NAO_EXISTE WHERE ID = :OLD_ID")});
    EXPECT_ANY_THROW(editor.ExcluiRegistro(q.get(), false));
    EXPECT_FALSE(Data_Base().inTransaction());
    EXPECT_FALSE(q->updatesPending()) << "the cached delete is cancelled";
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(stored().size(), 2);

    upd.setDeleteSql({QStringLiteral("DELETE FROM TORVA.TESTE_REGISTRO WHERE ID = :OLD_ID")});
    q->first();
    editor.ExcluiRegistro(q.get(), false);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Bruno")});
    // Only the last of the four calls deleted something, so there is a single entry, with the
    // delete flag 1.
    EXPECT_EQ(editor.commits, std::vector<int>{1});
}

// ---- new after save, and the exit check before it ----

TEST_F(Editores, NovoSavesThenInsertsAndRunsTheExitCheckOnce)
{
    Editor5 editor(q.get());
    Script script;
    script.modal([&](QDialog&) {
        basetest::activate(editor);
        set("ID", 3);
        // The focus must really arrive in the field before typing, hence the activated window and
        // the settle() call. Otherwise there would be no exit to count.
        editor.DBEdit1->setFocus();
        basetest::settle();
        basetest::type(editor.DBEdit1, QStringLiteral("Carla"));
        screentest::click(editor.B_Novo);
        EXPECT_EQ(editor.exitsAtCommit, 1) << "the exit check ran once, before the save";
        EXPECT_EQ(q->state(), DatasetState::Insert);
        EXPECT_EQ(stored().value(2), QStringLiteral("Carla"));

        set("ID", 1); // a key already there: the save fails
        set("NOME", QStringLiteral("Repetido"));
        // Taken while the second new record is still unposted: three rows, Ana, Bruno and Carla.
        // After the failed save that record is posted in the cache, which makes four; a further
        // blank record must not have been started.
        const int rows = q->recordCount();
        screentest::click(editor.B_Novo);
        EXPECT_EQ(q->state(), DatasetState::Edit) << "no new record after a failed save";
        EXPECT_EQ(q->recordCount(), rows + 1);
        EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Repetido"));
        return int(Answer::Cancel);
    });
    script.modal(int(Answer::Ok)); // the error window
    script.answer(Answer::No);     // closing the changed record
    editor.NovoRegistro(q.get());
    EXPECT_EQ(stored().size(), 3);
}

// ---- the older editor ----

TEST_F(Editores, DetailGrid2)
{
    Editor2 editor(q.get());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("F_DetailGrid2"));
    EXPECT_EQ(editor.B_Novo->toolTip(), QStringLiteral("Grava e insere um novo registro"));
    Script script;
    script.modal([&](QDialog&) {
        basetest::activate(editor);
        editor.DBEdit1->setFocus();
        basetest::settle();
        // The X is still only in the edit control when close() is called. The editor has to take
        // it into the field before deciding whether to ask, or the change would be lost in
        // silence.
        basetest::type(editor.DBEdit1, QStringLiteral("X"));
        editor.close(); // asks; Yes saves
        EXPECT_FALSE(editor.isVisible());
        return int(Answer::Cancel);
    });
    script.answer(Answer::Yes);
    q->first();
    editor.AlteraRegistro(q.get());
    ASSERT_EQ(script.shown().size(), 2) << "what is being typed is asked about";
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(stored().value(0), QStringLiteral("AnaX"));
    EXPECT_EQ(editor.exitsAtCommit, 1) << "Grava runs the exit check first";

    script.answer(Answer::Yes);
    editor.ExcluiRegistro(q.get());
    EXPECT_EQ(script.last().text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Bruno")});
}

TEST_F(Editores, ConsultaRegistroSwitchesSavingOff)
{
    // Takes the common base RecordEditor, so the same checks serve both editors while they are
    // open for consultation.
    const auto during = [](base::RecordEditor& e) {
        for (QToolButton* b : {e.B_Grava, e.B_Novo})
            EXPECT_FALSE(b->isEnabled());
        for (QAction* a : {e.Grava1, e.Novo1})
            EXPECT_FALSE(a->isEnabled());
        return int(Answer::Cancel);
    };
    Editor5 e5(q.get());
    Editor2 e2(q.get());
    // B_Novo is disabled beforehand in both editors, because that is where they differ afterwards:
    // one restores the disabled button, the other enables it regardless.
    e5.B_Novo->setEnabled(false);
    e2.B_Novo->setEnabled(false);
    Script script;
    script.modal([&](QDialog&) { return during(e5); }).modal([&](QDialog&) { return during(e2); });
    e5.ConsultaRegistro(q.get());
    e2.ConsultaRegistro(q.get());
    EXPECT_FALSE(e5.B_Novo->isEnabled()) << "TF_DetailGrid5 gives back the states it found";
    EXPECT_TRUE(e5.B_Grava->isEnabled());
    EXPECT_TRUE(e2.B_Novo->isEnabled()) << "TF_DetailGrid2 enables the four";
}
