// Data-aware controls follow the dataset, put a browsing record into edit on typing, and give their
// value to the field before the exit handler and before the post.
#include "UiTestSupport.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"
#include <QAbstractScrollArea>
#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace platform::ui;
using platform::data::DatasetState;
using platform::data::FieldType;

namespace {
// The dataset belongs to another form, as the record editors bind to their list screen's query.
class Owner : public Form {
public:
    // release() gives up the smart pointer's ownership without deleting the dataset. Q_Pessoa is
    // then a bare pointer, not to be used once the form is gone.
    Owner() { Q_Pessoa = uitest::people(this).release(); }
    platform::data::MemoryDataset* Q_Pessoa;
};

// Binds six controls to a dataset it does not own, which must be there when it is built. The nome,
// label and memo controls share the field NOME, so a write through one of them concerns the others
// too.
class Editor : public Form {
public:
    explicit Editor(platform::data::Dataset* ds)
    {
        auto* layout = new QVBoxLayout(this);
        // The creation order matters: Qt's default Tab order follows it, and the Esc test below
        // counts on Tab going from valor to data and from data to ativo.
        nome = new DBEdit(this);
        nome->setDataSource(ds, QStringLiteral("NOME"));
        valor = new DBEdit(this);
        valor->setDataSource(ds, QStringLiteral("VALOR"));
        data = new DBDateEdit(this);
        data->setDataSource(ds, QStringLiteral("DATA"));
        ativo = new DBCheckBox(QStringLiteral("Ativo"), this);
        ativo->setDataSource(ds, QStringLiteral("ATIVO"));
        label = new DBLabel(this);
        label->setDataSource(ds, QStringLiteral("NOME"));
        memo = new DBMemo(this);
        memo->setDataSource(ds, QStringLiteral("NOME"));
        for (QWidget* w : std::initializer_list<QWidget*>{nome, valor, data, ativo, label, memo})
            layout->addWidget(w);
    }
    DBEdit* nome;
    DBEdit* valor;
    DBDateEdit* data;
    DBCheckBox* ativo;
    DBLabel* label;
    DBMemo* memo;
};

// The member order is needed: owner makes the dataset, ds points to it, and editor binds to ds.
// Destruction runs the other way, so the editor goes while the dataset still exists.
struct DataControls : ::testing::Test {
    Owner owner;
    platform::data::MemoryDataset* ds = owner.Q_Pessoa;
    Editor editor{ds};
    uitest::Script script;
    QStringList errors;
    void SetUp() override
    {
        // Collects the messages, so a test can check both that an error was raised and that it was
        // raised once.
        setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        uitest::activate(editor);
    }
    // The handler captures the fixture, so it must be dropped before the fixture goes. This also
    // removes the handler that the message box test puts in place of this one.
    void TearDown() override { setErrorHandler({}); }
    // Enters the control as a Tab would, which selects the text of a line edit. Typing straight
    // afterwards replaces that text, so tests that want to add to it press End first.
    void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        uitest::settle();
    }
};
} // namespace

TEST_F(DataControls, ShowTheCurrentRecordAndFollowItsMoves)
{
    // The format groups thousands, so 1200.25 in the second record has two clearly different
    // texts, and the checks below can tell which of them the control shows.
    ds->fieldByName(QStringLiteral("VALOR"))->setDisplayFormat(QStringLiteral(",0.00"));
    ds->last();
    EXPECT_EQ(editor.nome->text(), QStringLiteral("Carla"));
    EXPECT_EQ(editor.label->text(), QStringLiteral("Carla"));
    EXPECT_EQ(editor.data->date(), QDate(2026, 1, 3));
    EXPECT_TRUE(editor.ativo->isChecked());
    ds->prior();
    EXPECT_EQ(editor.valor->text(), QStringLiteral("1.200,25")); // the display text when not focused
    EXPECT_FALSE(editor.ativo->isChecked());
    focus(editor.valor);
    EXPECT_EQ(editor.valor->text(), QStringLiteral("1200,25")); // the edit text when focused
    ds->close();
    EXPECT_EQ(editor.nome->text(), QString());
}

TEST_F(DataControls, TypingEditsAndTheValueReachesTheFieldBeforeExitAndPost)
{
    QString seenByExit;
    // Reads the field, not the control, so finding "Anax" proves the typed text was written before
    // the handler ran. The focus alone must not start an edit, hence the check for Browse just
    // after it.
    setOnExit(editor.nome, [&] { seenByExit = ds->fieldByName(QStringLiteral("NOME"))->asString(); });
    focus(editor.nome);
    EXPECT_EQ(ds->state(), DatasetState::Browse);
    uitest::press(editor.nome, Qt::Key_End); // the form opened with the cursor here, its text selected
    uitest::type(editor.nome, QStringLiteral("x"));
    EXPECT_EQ(ds->state(), DatasetState::Edit);
    focus(editor.valor);
    EXPECT_EQ(seenByExit, QStringLiteral("Anax"));

    uitest::press(editor.valor, Qt::Key_End); // a Tab selected the whole text
    // The edit text "10,5" becomes "10,59", which the field must hold as 10.59 after the post.
    // Without the End key before it, the 9 would replace the whole amount.
    uitest::type(editor.valor, QStringLiteral("9"));
    ds->post(); // no focus change: the post takes the typed text first
    EXPECT_EQ(ds->state(), DatasetState::Browse);
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("VALOR"))->asFloat(), 10.59);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Anax"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DataControls, EscapeDropsTheTypedTextAndReadOnlyDatasetsRefuseTyping)
{
    focus(editor.nome);
    uitest::type(editor.nome, QStringLiteral("zz"));
    uitest::press(editor.nome, Qt::Key_Escape);
    EXPECT_EQ(editor.nome->text(), QStringLiteral("Ana"));
    // Ends the edit that typing began, so Browse in the checks below means that neither the key
    // nor the click started a new one.
    ds->cancel();

    // Here the dataset refuses, not the controls. The first record's box is ticked, so a click
    // that got through would show as an unticked box.
    ds->setReadOnly(true);
    uitest::type(editor.nome, QStringLiteral("q"));
    EXPECT_EQ(editor.nome->text(), QStringLiteral("Ana"));
    EXPECT_EQ(ds->state(), DatasetState::Browse);
    screentest::click(editor.ativo);
    EXPECT_TRUE(editor.ativo->isChecked());
    EXPECT_EQ(ds->state(), DatasetState::Browse);
}

TEST_F(DataControls, AnInvalidValueKeepsTheFocusWithItsError)
{
    focus(editor.data);
    editor.data->selectAll();
    // Only digits are typed; the control adds the slashes, giving 31/02/2026. February has no 31st
    // day, so leaving the control must raise the error and bring the focus back.
    uitest::type(editor.data, QStringLiteral("31022026"));
    focus(editor.nome);
    EXPECT_EQ(QApplication::focusWidget(), editor.data);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("31/02/2026")));

    editor.data->selectAll();
    uitest::type(editor.data, QStringLiteral("28022026"));
    focus(editor.nome);
    EXPECT_EQ(QApplication::focusWidget(), editor.nome);
    // Nothing has been posted: leaving the control is enough to put the corrected date into the
    // field.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DATA"))->asDate(), QDate(2026, 2, 28));
}

// On a real display the message box takes the activation and the window gets it back only after the box has
// gone: the focus still returns to the refused date, whether it left by Tab or by a click elsewhere.
TEST_F(DataControls, AnInvalidDateKeepsTheFocusPastItsMessageBox)
{
    // Replaces the fixture's handler with one that acts like a modal message: a box takes the
    // activation and is then hidden.
    setErrorHandler([this](QObject*, const std::exception& e) {
        errors << QString::fromUtf8(e.what());
        QDialog box(&editor);
        box.show();
        QApplication::setActiveWindow(&box);
        uitest::settle();
        box.hide();
        // Leaves no window active when the handler returns, as in the time between the box closing
        // and the editor getting the activation back. The focus has to survive that gap.
        QApplication::setActiveWindow(nullptr);
        uitest::settle();
    });
    // The lambdas have different types, and std::function lets one array hold both ways of
    // leaving.
    const std::function<void()> leave[] = {
        [] { screentest::pressTab(); },
        [this] { QTest::mouseClick(editor.nome, Qt::LeftButton, {}, editor.nome->rect().center()); },
    };
    for (const auto& sai : leave) {
        // Cleared on each turn, so the size of 1 checked below means one message for this way of
        // leaving, not a total over both.
        errors.clear();
        screentest::typeInto(editor.data, QStringLiteral("31022026"));
        sai();
        uitest::activate(editor); // the window system hands the activation back
        EXPECT_EQ(QApplication::focusWidget(), editor.data);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("31/02/2026")));
        // The refused text must stay as typed, so that the user can correct it.
        EXPECT_EQ(editor.data->text(), QStringLiteral("31/02/2026"));
    }
    ds->cancel();
}

TEST_F(DataControls, CheckBoxWritesItsValueAtOnce)
{
    EXPECT_TRUE(editor.ativo->isChecked());
    // No focus change and no post come between the click and the checks, so the value must have
    // been written by the click itself.
    screentest::click(editor.ativo);
    EXPECT_EQ(ds->state(), DatasetState::Edit);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("0"));
    ds->fieldByName(QStringLiteral("ATIVO"))->clear();
    EXPECT_FALSE(editor.ativo->isChecked()); // null shows unticked
    // The new pair is set while the field is null and the box unticked, so the next click ticks it
    // and must write "S" instead of "1".
    editor.ativo->setValueChecked(QStringLiteral("S"));
    editor.ativo->setValueUnchecked(QStringLiteral("N"));
    screentest::click(editor.ativo);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("S"));
}

TEST_F(DataControls, MemoKeepsItsMaximumLength)
{
    // "Ana" takes three of the five characters, so "ab" still fits and "cdef" is refused, leaving
    // "Anaab".
    editor.memo->setMaxLength(5);
    focus(editor.memo);
    // Typing goes in at the cursor, so it is moved to the end to make the new letters follow
    // "Ana".
    editor.memo->moveCursor(QTextCursor::End);
    uitest::type(editor.memo, QStringLiteral("abcdef"));
    EXPECT_EQ(editor.memo->toPlainText(), QStringLiteral("Anaab"));
    focus(editor.nome);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Anaab"));
}

TEST_F(DataControls, ControlsLetGoOfADatasetWhoseFormIsGone)
{
    // Made on the heap so that it can be deleted while the control bound to its dataset lives on.
    // Afterwards the control must report no field and show no text, not hold on to a freed
    // dataset.
    auto* other = new Owner;
    DBEdit edit;
    edit.setDataSource(other->Q_Pessoa, QStringLiteral("NOME"));
    EXPECT_EQ(edit.text(), QStringLiteral("Ana"));
    delete other;
    EXPECT_EQ(edit.field(), nullptr);
    EXPECT_EQ(edit.text(), QString());
}

// A control follows its field by name across openings whose columns differ: moved, gone and back again.
TEST(DataControlFields, AControlFindsItsFieldAgainWhenTheColumnsChange)
{
    platform::data::MemoryDataset ds;
    DBEdit edit;
    // Bound once, before the dataset has any column; each later opening must find the field
    // without another call.
    edit.setDataSource(&ds, QStringLiteral("NOME"));
    // Rebuilds the dataset with the given columns and one record. Every column except NOME holds
    // its own name, so a control reading the wrong column shows that name.
    const auto reopen = [&](const QStringList& columns, const QString& nome) {
        ds.close();
        ds.clearColumns();
        for (const QString& c : columns)
            ds.addColumn(c, FieldType::String, 20);
        ds.createDataset();
        ds.append();
        for (const QString& c : columns)
            ds.fieldByName(c)->setAsString(c == u"NOME" ? nome : c);
        ds.post();
    };
    reopen({QStringLiteral("ID"), QStringLiteral("NOME")}, QStringLiteral("Ana"));
    EXPECT_EQ(edit.text(), QStringLiteral("Ana"));
    // NOME moves from position 1 to position 0. A control that had remembered the position would
    // now show "ID" instead of "Bia".
    reopen({QStringLiteral("NOME"), QStringLiteral("ID")}, QStringLiteral("Bia"));
    EXPECT_EQ(edit.text(), QStringLiteral("Bia"));
    reopen({QStringLiteral("ID")}, QString());
    EXPECT_EQ(edit.field(), nullptr);
    EXPECT_EQ(edit.text(), QString());
    // NOME comes back at position 2, after an opening in which the control had no field, so losing
    // the field must not end the binding.
    reopen({QStringLiteral("ID"), QStringLiteral("CIDADE"), QStringLiteral("NOME")}, QStringLiteral("Carla"));
    EXPECT_EQ(edit.text(), QStringLiteral("Carla"));
}

TEST(LookupControls, ComboAndRadioGroupWriteTheKeyAtOnce)
{
    // Both datasets are declared before the controls bound to them, so the controls are destroyed
    // first.
    auto ds = uitest::people();
    platform::data::MemoryDataset places;
    places.addColumn(QStringLiteral("CODIGO"), FieldType::String, 1);
    places.addColumn(QStringLiteral("DESCRICAO"), FieldType::String, 20);
    places.createDataset();
    for (auto [code, text] : {std::pair{"L", "Local"}, std::pair{"A", "Armazem"}}) {
        places.append();
        places.fieldByName(QStringLiteral("CODIGO"))->setAsString(QString::fromUtf8(code));
        places.fieldByName(QStringLiteral("DESCRICAO"))->setAsString(QString::fromUtf8(text));
        places.post();
    }

    DBLookupCombo combo;
    combo.setListSource(&places, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    combo.setDataSource(ds.get(), QStringLiteral("NOME"));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Armazem"));
    EXPECT_EQ(combo.currentIndex(), -1); // "Ana" is no key of the list
    int closeUps = 0;
    QObject::connect(&combo, &DBLookupCombo::closeUp, [&] { ++closeUps; });
    uitest::activate(combo);
    // The field must receive the key "A" and not the text "Armazem", at once and with a single
    // closeUp.
    screentest::chooseComboEntry(&combo, QStringLiteral("Armazem"));
    EXPECT_EQ(ds->state(), DatasetState::Edit);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("A"));
    EXPECT_EQ(combo.keyValue().toString(), QStringLiteral("A"));
    EXPECT_EQ(closeUps, 1);
    // The other direction: a key written to the field makes the combo show its text. The choice
    // above already put the dataset into edit, which this write relies on.
    ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("L"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Local"));
    ds->post();

    DBRadioGroup radio;
    radio.setItems({QStringLiteral("Inativo"), QStringLiteral("Ativo")});
    // Values match items by position: "0" goes with Inativo and "1" with Ativo, so the field's "1"
    // selects index 1.
    radio.setValues({QStringLiteral("0"), QStringLiteral("1")});
    radio.setDataSource(ds.get(), QStringLiteral("ATIVO"));
    EXPECT_EQ(radio.itemIndex(), 1);
    uitest::activate(radio);
    screentest::click(radio.findChildren<QAbstractButton*>()[0]);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("0"));
    // The second button would select index 1 and write "1"; both the shown choice and the field
    // must stay at 0.
    radio.setReadOnly(true);
    screentest::click(radio.findChildren<QAbstractButton*>()[1]);
    EXPECT_EQ(radio.itemIndex(), 0);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("0"));
}

// A lookup box beside a field that takes all the room is still as wide as its longest item, also one read
// after the box was shown ("0 - Contratação do Frete por conta do Remetente (CIF)").
TEST_F(DataControls, ALookupBoxShowsItsLongestItemWhole)
{
    platform::data::MemoryDataset modos;
    modos.addColumn(QStringLiteral("CODIGO"), FieldType::String, 1);
    modos.addColumn(QStringLiteral("DESCRICAO"), FieldType::String, 80);
    modos.createDataset();
    const auto acrescenta = [&](const char* code, const char* text) {
        modos.append();
        modos.fieldByName(QStringLiteral("CODIGO"))->setAsString(QString::fromUtf8(code));
        modos.fieldByName(QStringLiteral("DESCRICAO"))->setAsString(QString::fromUtf8(text));
        modos.post();
    };
    // When the window is first shown, the list holds just this short item. The long one is added
    // later, so a width worked out once at showing would be too small.
    acrescenta("9", "9 - Sem Frete");
    QWidget janela;
    auto* linha = new QHBoxLayout(&janela);
    // The stretch of 1 gives the spare room to the line edit, so the combo gets no more width than
    // it asks for.
    linha->addWidget(new QLineEdit(&janela), 1);
    auto* combo = new DBLookupCombo(&janela);
    combo->setListSource(&modos, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    linha->addWidget(combo);
    janela.resize(300, 40);
    uitest::activate(janela);
    const QString longo = QStringLiteral("0 - Contratação do Frete por conta do Remetente (CIF)");
    acrescenta("0", "0 - Contratação do Frete por conta do Remetente (CIF)");
    uitest::settle();
    ASSERT_EQ(combo->count(), 2);
    // Asks the style for the part of the combo that holds the text. The combo's full width would
    // also count the frame and the arrow, and could pass with the text still cut.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect texto = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    EXPECT_GE(texto.width(), combo->fontMetrics().horizontalAdvance(longo));
}

// A field left with text it refuses keeps the focus; Esc, pressed there as a person does (the record editors
// also close on Esc), puts the field's value back with no error shown again, and Tab then moves on. With
// nothing pending, Esc is the form's again.
TEST_F(DataControls, EscapeInARefusedFieldPutsBackItsValueAndTabMovesOn)
{
    int closes = 0;
    // Stands in for a form that closes on Esc. With the window context the shortcut works wherever
    // the focus is in the editor, so it competes with the focused control for the key.
    auto* sair = new QAction(&editor);
    sair->setShortcut(QKeySequence(Qt::Key_Escape));
    sair->setShortcutContext(Qt::WindowShortcut);
    editor.addAction(sair);
    QObject::connect(sair, &QAction::triggered, [&] { ++closes; });
    // Each row names a control, a text it must refuse and the control that Tab reaches next.
    const struct {
        QLineEdit* control;
        const char* typed;
        QWidget* next;
    } casos[] = {{editor.valor, "abc", editor.data}, {editor.data, "31022026", editor.ativo}};
    for (const auto& c : casos) {
        errors.clear();
        // Taken before typing, to compare with the text Esc puts back. No display format is set in
        // this test, so the text does not depend on whether the control has the focus.
        const QString before = c.control->text();
        screentest::typeInto(c.control, QString::fromUtf8(c.typed));
        screentest::pressTab();
        // Stops the test if the focus got away, since the Esc and Tab below make sense only in the
        // refused control.
        ASSERT_EQ(QApplication::focusWidget(), c.control) << c.typed;
        ASSERT_EQ(errors.size(), 1) << c.typed;

        // QTest offers the key to shortcuts before the widget handles it, as a real key press
        // would be. An Esc the control did not claim would trigger the action and raise closes.
        QTest::keyClick(c.control, Qt::Key_Escape);
        uitest::settle();
        EXPECT_EQ(c.control->text(), before) << c.typed;
        EXPECT_EQ(closes, 0) << c.typed;
        EXPECT_EQ(errors.size(), 1) << c.typed;
        // With the field's value back there is nothing left to refuse, so Tab moves on and the
        // error count stays at 1.
        screentest::pressTab();
        EXPECT_EQ(QApplication::focusWidget(), c.next) << c.typed;
        EXPECT_EQ(errors.size(), 1) << c.typed;
    }
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("VALOR"))->asFloat(), 10.5);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DATA"))->asDate(), QDate(2026, 1, 1));
    // The focus is now on the check box, with no refused text waiting, so this Esc must reach the
    // form's action.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    ds->cancel();
}

namespace {
// The colour the control's panel is painted in, above its text.
QColor panelColour(QWidget* control)
{
    QWidget* surface = control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        surface = area->viewport();
    return surface->grab().toImage().pixelColor(surface->width() * 2 / 3, 3);
}
// Whether anything darker than the panel is drawn in the right-hand part of the control (a combo's arrow).
bool drawsAtTheRight(QWidget* control)
{
    const QImage picture = control->grab().toImage();
    for (int x = control->width() - 20; x < control->width() - 4; ++x)
        for (int y = 4; y < control->height() - 4; ++y)
            if (qGray(picture.pixel(x, y)) < 128)
                return true;
    return false;
}
} // namespace

// Each kind of data-aware control made read-only is painted on the window's colour where its editable twin is
// white, and offers none of the buttons that would change its value: the calendar, the search, the combo's
// arrow; made editable again, it looks and works as before. A search button the screen had disabled stays so.
TEST_F(DataControls, ReadOnlyControlsLookReadOnlyAndOfferNoButtons)
{
    auto* busca = new QToolButton(&editor);
    bindSearchKey(editor.nome, busca);
    auto* buscaValor = new QToolButton(&editor);
    bindSearchKey(editor.valor, buscaValor);
    // Disabled before anything becomes read-only, so the test can tell a button put back as it was
    // from one simply switched on.
    buscaValor->setEnabled(false);
    platform::data::MemoryDataset lista;
    lista.addColumn(QStringLiteral("ID"), FieldType::Integer);
    lista.addColumn(QStringLiteral("NOME"), FieldType::String, 20);
    lista.createDataset();
    lista.append();
    lista.fieldByName(QStringLiteral("ID"))->setAsInteger(1);
    lista.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Ana"));
    lista.post();
    auto* combo = new DBLookupCombo(&editor);
    combo->setListSource(&lista, QStringLiteral("ID"), QStringLiteral("NOME"));
    combo->setDataSource(ds, QStringLiteral("ID"));
    editor.layout()->addWidget(busca);
    editor.layout()->addWidget(buscaValor);
    editor.layout()->addWidget(combo);
    uitest::settle();
    auto* calendario = editor.data->findChild<QAction*>(QStringLiteral("DropDown"));
    // The pointer is used below, so the test must stop here if the action is not found.
    ASSERT_NE(calendario, nullptr);
    const QColor branco = editor.palette().color(QPalette::Base), janela = editor.palette().color(QPalette::Window);
    // If the two colours were equal, the panel checks could not tell a read-only control from an
    // editable one.
    ASSERT_NE(branco, janela);

    // Switches all the controls together; valor is included for the sake of buscaValor, whose
    // state is checked after the way back.
    const auto somenteLeitura = [&](bool sim) {
        editor.nome->setReadOnly(sim);
        editor.valor->setReadOnly(sim);
        editor.data->setReadOnly(sim);
        editor.memo->setReadOnly(sim);
        combo->setReadOnly(sim);
        uitest::settle();
    };
    somenteLeitura(true);
    for (QWidget* w : std::initializer_list<QWidget*>{editor.nome, editor.data, editor.memo})
        EXPECT_EQ(panelColour(w).name(), janela.name()) << w->metaObject()->className();
    EXPECT_FALSE(calendario->isEnabled());
    EXPECT_FALSE(busca->isEnabled());
    EXPECT_FALSE(drawsAtTheRight(combo));
    // The key is a way to the calendar that does not pass through the disabled button, so it is
    // checked on its own.
    uitest::press(editor.data, Qt::Key_F4);
    EXPECT_EQ(editor.data->calendar(), nullptr);
    screentest::typeInto(editor.nome, QStringLiteral("x"));
    EXPECT_EQ(editor.nome->text(), QStringLiteral("Ana"));

    somenteLeitura(false);
    for (QWidget* w : std::initializer_list<QWidget*>{editor.nome, editor.data, editor.memo})
        EXPECT_EQ(panelColour(w).name(), branco.name()) << w->metaObject()->className();
    EXPECT_TRUE(calendario->isEnabled());
    EXPECT_TRUE(busca->isEnabled());
    // Its edit is editable again like the others, but the button must keep the state the screen
    // gave it.
    EXPECT_FALSE(buscaValor->isEnabled());
    EXPECT_TRUE(drawsAtTheRight(combo));
    ds->cancel();
}
