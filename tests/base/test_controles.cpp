// The control utilities, preferences, rounding, the grid export and the numeric edit.
#include "BaseFixture.h"

#include "base/Rotinas.h"
#include "base/TNumEdit.h"
#include "base/U_TORVA_Controles.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogScript.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

using basetest::Script;
using platform::ui::Answer;

namespace {

// Reads the palette's Base colour, not painted pixels, so it works on widgets that were never
// shown.
bool grey(QWidget* w) { return w->palette().color(QPalette::Base) == platform::ui::clMenu(); }
// Tests the TabFocus bit rather than equality, so StrongFocus and WheelFocus, which contain it,
// also count as a tab stop; ClickFocus and NoFocus do not.
bool tabStop(QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }

} // namespace

// ---- the control walkers ----

TEST(Controles, HabilitaControlesLeavesEditsEnabledButReadOnly)
{
    // The panel sits on the stack and owns its children through the parent argument, so the raw
    // pointers stay valid until the test ends and nothing is deleted by hand.
    QFrame panel;
    auto* edit = new QLineEdit(&panel);
    auto* button = new QPushButton(&panel);
    auto* inner = new QFrame(&panel);
    auto* innerButton = new QPushButton(inner);
    HabilitaControles(&panel, false);
    EXPECT_TRUE(edit->isReadOnly());
    // Qt disables every child of a disabled parent, so this also shows that the panel itself was
    // left enabled.
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(innerButton->isEnabled()) << "containers are entered";
    HabilitaControles(&panel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
}

TEST(Controles, ControlesSomenteLeituraGreysEditsAndTakesThemOutOfTheTabOrder)
{
    QGroupBox box;
    auto* a = new platform::ui::DBEdit(&box);
    auto* b = new QLineEdit(&box);
    auto* memo = new QPlainTextEdit(&box);
    // A second container holding a single edit, so the same rules are checked with no sibling
    // controls around.
    QGroupBox lone;
    auto* single = new platform::ui::DBEdit(&lone);

    ControlesSomenteLeitura(&box, false);
    ControlesSomenteLeitura(&lone, false);
    // The casts give the braced list one element type; a mix of DBEdit and QLineEdit pointers
    // would not deduce.
    for (QLineEdit* e : {static_cast<QLineEdit*>(a), b, static_cast<QLineEdit*>(single)}) {
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_TRUE(grey(e));
        EXPECT_FALSE(tabStop(e));
        EXPECT_TRUE(e->isEnabled());
    }
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(tabStop(memo)) << "a memo keeps its tab stop";

    ControlesSomenteLeitura(&box, true);
    EXPECT_FALSE(a->isReadOnly());
    EXPECT_TRUE(tabStop(a));
    // Unlocking must set the background back to white, or the edit would be writable yet still
    // look locked.
    EXPECT_EQ(a->palette().color(QPalette::Base), platform::ui::clWhite());
}

// ---- rounding, digits, first day ----

TEST(Rotinas, RoundingDigitsAndFirstDay)
{
    // The expected values agree with adding 0.5 and cutting toward zero: 2.5 becomes 3.0 and gives
    // 3, while -2.7 becomes -2.2 and gives -2. Taking the floor instead would give -3 for -2.7.
    const struct {
        double in;
        int out;
    } moeda[] = {{2.5, 3}, {2.4999, 2}, {1.5, 2}, {0.5, 1}, {0.4999, 0}, {-2.5, -2}, {-2.7, -2}};
    for (const auto& c : moeda)
        EXPECT_EQ(ArredondaMoeda(c.in), c.out) << c.in;
    // Ties go to the even last digit: 2.345 gives 2.34 but 2.355 gives 2.36. Above a tie the value
    // goes up, as 2.3451 to 2.35, and 9.995 carries over to 10. The ties are meant in decimal,
    // although a number like 2.345 has no exact double.
    const struct {
        double in, out;
    } decimais[] = {{2.345, 2.34},  {0.125, 0.12},   {0.375, 0.38}, {2.355, 2.36},
                    {2.3451, 2.35}, {-2.345, -2.34}, {9.995, 10.0}, {1.2, 1.2}};
    for (const auto& c : decimais)
        EXPECT_DOUBLE_EQ(ArredondaDecimais(c.in, 2), c.out) << c.in;
    EXPECT_EQ(SoNumeros(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12345678000190"));
    // A null and an empty QString compare equal, so this accepts either as the result for a text
    // without digits.
    EXPECT_EQ(SoNumeros(QStringLiteral("sem dígitos")), QString());
    EXPECT_EQ(PrimeiroDiaMes(QDateTime(QDate(2026, 3, 31), QTime(15, 0))), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(IIfVariant(true, 1, 2).toInt(), 1);
    // An invalid QVariant as the condition counts as false and picks the second value.
    EXPECT_EQ(IIfVariant(QVariant(), 1, 2).toInt(), 2);
}

// ---- whether a record was changed ----

TEST(Controles, RegistroAlterado)
{
    using platform::data::FieldType;
    platform::data::MemoryDataset ds;
    ds.addColumn(QStringLiteral("NOME"), FieldType::String, 20);
    ds.addColumn(QStringLiteral("OBS"), FieldType::Memo);
    ds.createDataset();
    // Posts one row with both fields null; the edits below start from it.
    ds.append();
    ds.post();
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&ds)) << "browse";
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME"))->setAsString(QString());
    // The dataset is in edit state and a field was assigned, yet the answer is false: the result
    // depends on the values, not on the state alone.
    EXPECT_FALSE(RegistroAlterado(&ds)) << "null to empty text is no change";
    ds.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("X"));
    EXPECT_TRUE(RegistroAlterado(&ds));
    // Drops the "X" first; otherwise the changed NOME would make the next check true without the
    // memo counting at all.
    ds.cancel();
    ds.edit();
    ds.fieldByName(QStringLiteral("OBS"))->setAsString(QStringLiteral("nota"));
    EXPECT_TRUE(RegistroAlterado(&ds)) << "a changed memo";
    ds.cancel();
    ds.append();
    EXPECT_FALSE(RegistroAlterado(&ds)) << "an empty new record";
    ds.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Y"));
    EXPECT_TRUE(RegistroAlterado(&ds));
}

// ---- the grid export ----

TEST(Controles, ExportaGridExcel)
{
    using platform::data::FieldType;
    platform::data::MemoryDataset ds;
    ds.addColumn(QStringLiteral("NOME"), FieldType::String, 20);
    ds.addColumn(QStringLiteral("VALOR"), FieldType::Float);
    ds.createDataset();
    ds.append();
    ds.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Ana"));
    ds.fieldByName(QStringLiteral("VALOR"))->setAsFloat(10.5);
    ds.post();
    platform::ui::DataGrid grid;
    grid.setDataset(&ds);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("grid.xlsx"));

    { // a new xlsx file
        Script s;
        // Answers are queued before the call because the dialogs come up inside it: first the file
        // name, then the closing message.
        s.file(xlsx).answer(Answer::Ok);
        ExportaGridExcel(&grid);
        EXPECT_TRUE(QFile::exists(xlsx));
        EXPECT_EQ(s.shown()[0].caption, QStringLiteral("Exportar dados do grid"));
        EXPECT_EQ(s.last().text, QStringLiteral("Exportação do grid concluída."));
        EXPECT_EQ(s.last().kind, platform::ui::MsgKind::Information);
    }
    { // a name typed without extension gets ".xlsx"
        Script s;
        s.file(dir.filePath(QStringLiteral("semext"))).answer(Answer::Ok);
        ExportaGridExcel(&grid);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("semext.xlsx"))));
    }
    { // an unsupported extension
        Script s;
        s.file(dir.filePath(QStringLiteral("grid.xls")));
        try {
            // The refusal arrives as an exception after the file dialog, so no message answer is
            // queued and the text is checked in the catch block.
            ExportaGridExcel(&grid);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
        }
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("grid.xls"))));
    }
    { // cancelled
        Script s;
        // An empty file name plays the cancelled dialog. The count of one below means that only
        // the file dialog appeared, with no closing message.
        s.file(QString());
        ExportaGridExcel(&grid);
        EXPECT_EQ(s.shown().size(), 1);
    }
    { // an existing file, not replaced, then replaced
        // Cuts the file written by the first block to zero bytes, so its size tells the outcomes
        // apart: still 0 after "No", above 0 once replaced.
        QFile::resize(xlsx, 0);
        Script s;
        s.file(xlsx).answer(Answer::No);
        ExportaGridExcel(&grid);
        EXPECT_EQ(s.last().text, QStringLiteral("Arquivo já existe. Deseja substituí-lo?"));
        EXPECT_EQ(QFileInfo(xlsx).size(), 0);
        s.file(xlsx).answer(Answer::Yes).answer(Answer::Ok);
        ExportaGridExcel(&grid);
        EXPECT_GT(QFileInfo(xlsx).size(), 0);
    }
}

// ---- preferences ----

class Preferencias : public BaseTest {};

TEST_F(Preferencias, SavedLoadedAndUpdatedInOneRow)
{
    QFrame form;
    auto* a = new QCheckBox(&form);
    a->setObjectName(QStringLiteral("chkA"));
    auto* panel = new QFrame(&form);
    auto* b = new QCheckBox(panel);
    b->setObjectName(QStringLiteral("chkB"));
    auto* other = new QCheckBox(panel);
    other->setObjectName(QStringLiteral("chkC"));

    a->setChecked(true);
    b->setChecked(false);
    other->setChecked(true);
    GravaPreferenciasUsuario(QStringLiteral("F_Teste"), &form);
    // Every box is turned to the opposite of what was saved, so only the load can bring the saved
    // states back.
    a->setChecked(false);
    b->setChecked(true);
    other->setChecked(false);
    CarregaPreferenciasUsuario(QStringLiteral("F_Teste"), &form);
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked()) << "inside a nested panel";
    EXPECT_TRUE(other->isChecked());

    // A second save for the same form must update the existing row; the count below would be 2 if
    // it inserted another.
    b->setChecked(true);
    GravaPreferenciasUsuario(QStringLiteral("F_Teste"), &form);
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM TORVA.PREFERENCIA_USUARIO WHERE FORM = 'F_Teste'");
    EXPECT_EQ(column(rows), QStringList{QStringLiteral("1")});
    b->setChecked(false);
    CarregaPreferenciasUsuario(QStringLiteral("F_Teste"), &form);
    EXPECT_TRUE(b->isChecked());

    // No row for this screen: every box keeps its state.
    a->setChecked(false);
    b->setChecked(true);
    // The F_Teste row now holds all boxes checked. Loading it by mistake would check a, and
    // falling back to unchecked would clear b, so the two opposite states catch both errors.
    CarregaPreferenciasUsuario(QStringLiteral("F_Outra"), &form);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
}

TEST_F(Preferencias, UnreadableValueIsIgnored)
{
    QFrame form;
    auto* a = new QCheckBox(&form);
    a->setObjectName(QStringLiteral("chkA"));
    auto* b = new QCheckBox(&form);
    b->setObjectName(QStringLiteral("chkB"));
    platform::data::Params p;
    // The stored form is a section per object name with a Checked entry. "talvez" is not a
    // readable boolean, and the valid section after it shows that reading goes on past the bad
    // one.
    p.add(QStringLiteral("P")).setAsBlob(QByteArrayLiteral("[chkA]\r\nChecked=talvez\r\n[chkB]\r\nChecked=True\r\n"));
    fx.session().execSql(
        QStringLiteral("INSERT INTO TORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, "
                       "PREFERENCIA) VALUES (1, USER, 'F_X', :P)"),
        p);
    // Checked beforehand, because an unchecked box would look the same whether the value was
    // ignored or taken as false.
    a->setChecked(true);
    CarregaPreferenciasUsuario(QStringLiteral("F_X"), &form);
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
}

// ---- the numeric edit ----

class NumEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The window has to be active before the edits can receive keyboard focus, which most
        // tests below rely on.
        basetest::activate(window);
    }
    void focusEdit()
    {
        edit->setFocus(Qt::TabFocusReason);
        basetest::settle();
    }
    // Types keys into the focused edit; returns the beeps they gave.
    int keys(const QString& text)
    {
        // The script's beep counter keeps growing through the test, so the difference gives the
        // beeps of these keys alone.
        const int before = beeps();
        // Backspace is sent as a key code with no text. For other characters the text carries what
        // was typed; the code matches Qt's key only for characters such as digits and the comma,
        // not for a lowercase letter.
        for (const QChar c : text)
            basetest::press(edit, c == u'\b' ? int(Qt::Key_Backspace) : int(c.unicode()),
                            c == u'\b' ? QString() : QString(c));
        return beeps() - before;
    }
    int beeps() const { return script.beeps(); }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    platform::ui::DialogScript script; // counts the beeps
};

TEST_F(NumEdit, ValueOfTexts)
{
    // setText skips the key filter, so Value has to cope with any text: points and letters are
    // dropped, the first comma is the decimal separator and later ones are ignored, which turns
    // "1,2,3" into 1.23.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0}, {"-", 0}, {"12a3", 123}, {"1.234,56", 1234.56}, {"-0,5", -0.5}, {"1,2,3", 1.23}};
    for (const auto& c : cases) {
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.text;
    }
}

TEST_F(NumEdit, TypingFiltersKeys)
{
    focusEdit();
    edit->clear();
    EXPECT_EQ(keys(QStringLiteral("12,56")), 0);
    // Two decimals are already there and the caret is at the end, so a third is refused with a
    // beep.
    EXPECT_EQ(keys(QStringLiteral("7")), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("12,56"));

    edit->clear();
    keys(QStringLiteral("3.2"));
    EXPECT_EQ(edit->text(), QStringLiteral("3,2")) << "a point is the separator";
    EXPECT_EQ(keys(QStringLiteral("x")), 1);

    edit->setDecimals(0);
    edit->clear();
    EXPECT_EQ(keys(QStringLiteral("5,")), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("5"));

    edit->setDecimals(2);
    edit->setText(QStringLiteral("12"));
    // The caret is one character from the end of "12"; after the minus goes in front it is still
    // one from the end, at position 2 of "-12".
    edit->setCursorPosition(1);
    keys(QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-12"));
    EXPECT_EQ(edit->cursorPosition(), 2) << "the caret keeps its distance from the end";
    edit->setCursorPosition(0);
    EXPECT_EQ(keys(QStringLiteral("5")), 1) << "nothing before the minus sign";
    // A second minus takes the sign away again, wherever the caret stands.
    keys(QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));

    edit->setText(QStringLiteral("12,56"));
    // The caret is between 5 and 6: the 9 goes in there and the 6 is pushed out, leaving two
    // decimals.
    edit->setCursorPosition(4);
    keys(QStringLiteral("9"));
    EXPECT_EQ(edit->text(), QStringLiteral("12,59")) << "the last decimal gives way";
    edit->setCursorPosition(5);
    keys(QStringLiteral("\b"));
    EXPECT_EQ(edit->text(), QStringLiteral("12,5")) << "backspace deletes one character";
}

TEST_F(NumEdit, ShownFormattedUnlessFocused)
{
    // Focus is moved away first because the thousands separators appear only while the edit is not
    // focused; text() stays without them in both cases.
    other->setFocus();
    basetest::settle();
    edit->setValue(1234567.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1234567,50"));
    EXPECT_EQ(edit->shownText(), QStringLiteral("1.234.567,50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->shownText(), QStringLiteral("1234567,50"));
    edit->setShowSeparator(true);
    focusEdit();
    EXPECT_EQ(edit->shownText(), QStringLiteral("1234567,50"));
    EXPECT_EQ(edit->selectedText(), edit->text()) << "entering selects all";

    edit->setValue(3.75);
    // Changing the decimals rewrites the current text: 3.75 is rounded to "4", and further down
    // 1.5 is padded to "1,500".
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    edit->setDecimals(2);
    edit->setValue(1.5);
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), QStringLiteral("1,500"));
}

TEST_F(NumEdit, LeavingOutOfRangeKeepsTheFocus)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    int calls = 0;
    edit->OnOutOfRange = [&](TNumEdit* sender) {
        EXPECT_EQ(sender, edit);
        ++calls;
    };
    focusEdit();
    // Setting a value below the minimum raises nothing by itself; the range is checked when the
    // focus leaves, hence the single call counted below.
    edit->setValue(0);
    other->setFocus(Qt::TabFocusReason);
    basetest::settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(edit->hasFocus());

    edit->OnOutOfRange = nullptr;
    other->setFocus(Qt::TabFocusReason);
    basetest::settle();
    // The count covers the whole test, so it also shows that the earlier attempt, which had a
    // handler, did not beep.
    EXPECT_EQ(beeps(), 1) << "without a handler, a beep";
    EXPECT_TRUE(edit->hasFocus());

    edit->setValue(5);
    other->setFocus(Qt::TabFocusReason);
    basetest::settle();
    EXPECT_TRUE(other->hasFocus());

    edit->setMinValue(0);
    edit->setMaxValue(0);
    // With a range in force -99 would hold the focus here; limits of 0 and 0 mean no check, not
    // that only 0 is allowed.
    edit->setValue(-99);
    edit->setFocus();
    other->setFocus(Qt::TabFocusReason);
    basetest::settle();
    EXPECT_TRUE(other->hasFocus()) << "both limits 0: no range";
}
