// A save reached by a button's accelerator leaves the cursor in the field: the post still takes what each
// data-aware control holds before any BeforePost handler runs, even one hooked before the controls were bound.
#include "UiTestSupport.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace platform::ui;
using platform::data::DatasetState;
using platform::data::FieldType;
using platform::data::MemoryDataset;

namespace {

// Builds an in-memory dataset with a column for each kind of value the editor edits and one record
// in it. The record is posted before the dataset is returned, so a test starts with nothing
// pending and whatever a later post carries came from the controls.
std::unique_ptr<MemoryDataset> carga()
{
    auto ds = std::make_unique<MemoryDataset>();
    ds->setObjectName(QStringLiteral("Q_Carga"));
    ds->addColumn(QStringLiteral("NOME"), FieldType::String, 30);
    ds->addColumn(QStringLiteral("PESO"), FieldType::Float);
    ds->addColumn(QStringLiteral("VOLUMES"), FieldType::Integer);
    ds->addColumn(QStringLiteral("DATA"), FieldType::DateTime);
    ds->addColumn(QStringLiteral("OBS"), FieldType::Memo);
    ds->addColumn(QStringLiteral("LOCAL"), FieldType::String, 1);
    ds->addColumn(QStringLiteral("ATIVO"), FieldType::String, 1);
    ds->createDataset();
    ds->append();
    ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Ana"));
    ds->fieldByName(QStringLiteral("PESO"))->setAsFloat(10.5);
    ds->fieldByName(QStringLiteral("VOLUMES"))->setAsInteger(3);
    // The time of day is deliberately not midnight: the date control is typed as day, month and
    // year only, so 8:00 shows whether retyping the same date kept the stored time or reset it.
    ds->fieldByName(QStringLiteral("DATA"))->setAsDateTime(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    ds->fieldByName(QStringLiteral("OBS"))->setAsString(QStringLiteral("frágil"));
    // L is the first of the two rows the fixture puts in the lookup list, which leaves A one Down
    // key away.
    ds->fieldByName(QStringLiteral("LOCAL"))->setAsString(QStringLiteral("L"));
    ds->fieldByName(QStringLiteral("ATIVO"))->setAsString(QStringLiteral("1"));
    ds->post();
    return ds;
}

// An editor as the record editors are: bound controls and a save button whose accelerator is Alt+G.
class Editor : public Form {
public:
    // Binds one control to each column of ds. The form keeps plain pointers to both datasets, in
    // the bindings and in the button's lambda, so they must outlive it; the controls are children
    // of the form and Qt deletes them with it.
    Editor(platform::data::Dataset* ds, platform::data::Dataset* locais)
    {
        auto* layout = new QVBoxLayout(this);
        nome = new DBEdit(this);
        nome->setDataSource(ds, QStringLiteral("NOME"));
        peso = new DBEdit(this);
        peso->setDataSource(ds, QStringLiteral("PESO"));
        volumes = new DBEdit(this);
        volumes->setDataSource(ds, QStringLiteral("VOLUMES"));
        data = new DBDateEdit(this);
        data->setDataSource(ds, QStringLiteral("DATA"));
        obs = new DBMemo(this);
        obs->setDataSource(ds, QStringLiteral("OBS"));
        local = new DBLookupCombo(this);
        local->setListSource(locais, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
        local->setDataSource(ds, QStringLiteral("LOCAL"));
        ativo = new DBCheckBox(QStringLiteral("Ativo"), this);
        ativo->setDataSource(ds, QStringLiteral("ATIVO"));
        B_Grava = new QToolButton(this);
        // The ampersand makes Alt+G the button's shortcut. A shortcut clicks the button without
        // giving it the focus, so the edited control gets no focus-out on which to hand over its
        // text.
        B_Grava->setText(QStringLiteral("&Grava"));
        // The slot does nothing but post: it neither reads the controls nor moves the focus, so an
        // edit can reach the record only through the post itself.
        connectGuarded(B_Grava, &QToolButton::clicked, this, [ds] { ds->post(); });
        for (QWidget* w : std::initializer_list<QWidget*>{nome, peso, volumes, data, obs, local, ativo, B_Grava})
            layout->addWidget(w);
    }
    DBEdit* nome;
    DBEdit* peso;
    DBEdit* volumes;
    DBDateEdit* data;
    DBMemo* obs;
    DBLookupCombo* local;
    DBCheckBox* ativo;
    QToolButton* B_Grava;
};

// Members are destroyed in reverse order of declaration, so the editor goes before the datasets
// its controls are bound to. Keep it declared after them.
struct PendingEdits : ::testing::Test {
    std::unique_ptr<MemoryDataset> ds = carga();
    MemoryDataset locais;
    QMap<QString, QVariant> seen; // what the BeforePost handler found in each field
    std::unique_ptr<Editor> editor;
    uitest::Script script;
    QStringList errors;

    void SetUp() override
    {
        locais.addColumn(QStringLiteral("CODIGO"), FieldType::String, 1);
        locais.addColumn(QStringLiteral("DESCRICAO"), FieldType::String, 20);
        locais.createDataset();
        // The order of the rows matters: L then A, so that Down from the record's L selects A.
        for (auto [code, text] : {std::pair{"L", "Local"}, std::pair{"A", "Armazém"}}) {
            locais.append();
            locais.fieldByName(QStringLiteral("CODIGO"))->setAsString(QString::fromUtf8(code));
            locais.fieldByName(QStringLiteral("DESCRICAO"))->setAsString(QString::fromUtf8(text));
            locais.post();
        }
        // The record's own check, hooked before any control is bound, as a record object does.
        ds->beforePost.add([this](platform::data::Dataset& d) {
            // Copies each field as it stands when the handler runs, before the post completes. The
            // values stay variants, so a cleared field is still null here and not an empty text.
            for (auto* f : d.fields())
                seen[f->fieldName()] = f->value();
        });
        // Built only after the handler above is hooked. With the two swapped, the tests would no
        // longer cover a check that was there before the controls.
        editor = std::make_unique<Editor>(ds.get(), &locais);
        // An exception that reaches the error handler is collected as text, so the tests can
        // assert at their end that there was none.
        setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        uitest::activate(*editor);
    }
    // The installed handler captures this fixture, so it is replaced by an empty one before the
    // fixture is destroyed.
    void TearDown() override { setErrorHandler({}); }
};

} // namespace

// The cases share one editor and one record, so each starts from what the earlier ones posted: the
// empty date clears the 15 March 2026 that the date case has just saved. Reordering them changes
// their starting values.
TEST_F(PendingEdits, EachKindOfControlHandsItsEditToTheRecordChecksOnAlt)
{
    const struct Caso {
        const char* kind;
        std::function<void(Editor&)> edit; // leaves the cursor in the control
        const char* field;
        // The variant's own type picks the comparison in the loop below. A number typed as 12,5
        // must arrive as 12.5, and a new date arrives at midnight, without the 8:00 of the date it
        // replaces.
        QVariant expected;
    } casos[] = {
        {"text", [](Editor& e) { screentest::typeInto(e.nome, QStringLiteral("Bia")); }, "NOME", QStringLiteral("Bia")},
        {"number", [](Editor& e) { screentest::typeInto(e.peso, QStringLiteral("12,5")); }, "PESO", 12.5},
        {"integer", [](Editor& e) { screentest::typeInto(e.volumes, QStringLiteral("7")); }, "VOLUMES", 7},
        {"date", [](Editor& e) { screentest::typeInto(e.data, QStringLiteral("15032026")); }, "DATA",
         QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
        {"empty date", [](Editor& e) { screentest::typeInto(e.data, QString()); }, "DATA", QVariant()},
        {"memo", [](Editor& e) { screentest::typeInto(e.obs, QStringLiteral("lacrado")); }, "OBS",
         QStringLiteral("lacrado")},
        {"combo",
         [](Editor& e) {
             e.local->setFocus(Qt::TabFocusReason);
             uitest::press(e.local, Qt::Key_Down);
         },
         "LOCAL", QStringLiteral("A")},
        {"check box",
         [](Editor& e) {
             e.ativo->setFocus(Qt::TabFocusReason);
             // Space toggles the box, taking the field from 1 to 0.
             uitest::press(e.ativo, Qt::Key_Space, QStringLiteral(" "));
         },
         "ATIVO", QStringLiteral("0")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.kind);
        // Without this, a value left by the previous case could pass for one posted by this case.
        seen.clear();
        c.edit(*editor);
        QWidget* cursor = QApplication::focusWidget();
        screentest::pressAccelerator('G');
        EXPECT_EQ(QApplication::focusWidget(), cursor); // the save took the edit without moving the cursor
        EXPECT_EQ(ds->state(), DatasetState::Browse);
        // Must come before the value is read: a missing key yields a null variant, which the empty
        // date case would accept as its expected result.
        ASSERT_TRUE(seen.contains(QString::fromLatin1(c.field))) << "the save never posted";
        const QVariant got = seen.value(QString::fromLatin1(c.field));
        // Null is tested first because it has no type to choose by. Dates are compared as dates;
        // the rest as text, so an integer 7 matches whatever numeric type the field returns.
        if (c.expected.isNull())
            EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
        else if (c.expected.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(got.toDateTime(), c.expected.toDateTime());
        else
            EXPECT_EQ(got.toString(), c.expected.toString());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Typing again the date that is shown is no change: the time of day the field holds stays.
TEST_F(PendingEdits, RetypingTheShownDateKeepsItsTime)
{
    const QDateTime antes(QDate(2026, 1, 5), QTime(8, 0));
    screentest::typeInto(editor->data, QStringLiteral("05012026"));
    // The first way out of the control: Tab moves the focus on, and the field must still hold 8:00
    // with no save involved.
    screentest::pressTab();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DATA"))->asDateTime(), antes);
    // The second way out: the cursor stays in the date and the accelerator posts, so the time must
    // survive that path too.
    screentest::typeInto(editor->data, QStringLiteral("05012026"));
    screentest::pressAccelerator('G');
    // This also proves that a post ran: with seen empty the lookup would give an invalid date,
    // which differs from antes.
    EXPECT_EQ(seen.value(QStringLiteral("DATA")).toDateTime(), antes);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DATA"))->asDateTime(), antes);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}
