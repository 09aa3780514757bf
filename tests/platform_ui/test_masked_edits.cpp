// Masked edits as the module has them: the time edits (an input mask of their own), the CPF and CNPJ edits
// (the field's edit mask) and the date edits, bound and unbound. Entered empty by Tab or a click wherever, they
// keep every key typed; left empty, their field gets NULL and never the mask's literals.
#include "UiTestSupport.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace platform::ui;
using platform::data::FieldType;

namespace {

// ID, then the masked columns, all null in the one record.
std::unique_ptr<platform::data::MemoryDataset> registro(QObject* parent)
{
    auto ds = std::make_unique<platform::data::MemoryDataset>(parent);
    ds->addColumn(QStringLiteral("ID"), FieldType::Integer);
    ds->addColumn(QStringLiteral("NOME"), FieldType::String, 30);
    ds->addColumn(QStringLiteral("HORA"), FieldType::String, 8);
    ds->addColumn(QStringLiteral("CPF"), FieldType::String, 14);
    ds->addColumn(QStringLiteral("CNPJ"), FieldType::String, 18);
    ds->addColumn(QStringLiteral("DATA"), FieldType::Date);
    ds->createDataset();
    ds->append();
    ds->fieldByName(QStringLiteral("ID"))->setAsInteger(1);
    ds->post();
    ds->fieldByName(QStringLiteral("CPF"))->setEditMask(QStringLiteral("999.999.999-99;0;_"));
    ds->fieldByName(QStringLiteral("CNPJ"))->setEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    return ds;
}

// A window with the masked edit between two plain ones, so that Tab enters it and leaves it.
class Janela : public Form {
public:
    Janela(platform::data::Dataset* ds, QLineEdit* masked)
    {
        auto* layout = new QVBoxLayout(this);
        antes = new DBEdit(this);
        antes->setDataSource(ds, QStringLiteral("NOME"));
        depois = new DBEdit(this);
        depois->setDataSource(ds, QStringLiteral("NOME"));
        masked->setParent(this);
        layout->addWidget(antes);
        layout->addWidget(masked);
        layout->addWidget(depois);
        setTabOrder(antes, masked);
        setTabOrder(masked, depois);
        resize(300, 120);
    }
    DBEdit* antes;
    DBEdit* depois;
};

enum class Entrada { Tab, ClickStart, ClickMiddle, ClickEnd };
const char* nome(Entrada e)
{
    switch (e) {
    case Entrada::Tab: return "Tab";
    case Entrada::ClickStart: return "click at the start";
    case Entrada::ClickMiddle: return "click in the middle";
    case Entrada::ClickEnd: return "click at the end";
    }
    return "";
}

// Where the edit's text can be clicked: its width less the frame, left of a drop-down button.
int fimDoTexto(const QLineEdit& e)
{
    int fim = e.width() - 4;
    for (const QToolButton* b : e.findChildren<QToolButton*>())
        if (b->isVisible())
            fim = std::min(fim, b->geometry().left() - 3);
    return fim;
}

void entra(QLineEdit* e, Janela& janela, Entrada como)
{
    if (como == Entrada::Tab) {
        janela.antes->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(janela.antes, Qt::Key_Tab);
    } else {
        const int x = como == Entrada::ClickStart    ? 3
                      : como == Entrada::ClickMiddle ? fimDoTexto(*e) / 2
                                                     : fimDoTexto(*e);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(x, e->height() / 2));
    }
    uitest::settle();
}

} // namespace

TEST(MaskedEdits, EnteredEmptyTheyKeepEveryKeyAndLeftEmptyTheyGiveNull)
{
    Form dono;
    platform::data::MemoryDataset* ds = registro(&dono).release();
    auto* hora = new DBEdit;
    hora->setDataSource(ds, QStringLiteral("HORA"));
    hora->setInputMask(QStringLiteral("99:99;_")); // as the manifest's departure times
    auto* cpf = new DBEdit;
    cpf->setDataSource(ds, QStringLiteral("CPF"));
    auto* cnpj = new DBEdit;
    cnpj->setDataSource(ds, QStringLiteral("CNPJ"));
    auto* data = new DBDateEdit;
    data->setDataSource(ds, QStringLiteral("DATA"));
    auto* solta = new DateEdit; // a filter's date, bound to nothing

    struct Caso {
        QLineEdit* edit;
        const char* campo; // null: the unbound date, read through date()
        const char* digitado;
        const char* mostrado;
        const char* valor; // what the field holds afterwards (a date in ISO form)
    };
    const Caso casos[] = {
        {hora, "HORA", "1400", "14:00", "14:00"},
        {cpf, "CPF", "12345678901", "123.456.789-01", "12345678901"},
        {cnpj, "CNPJ", "12345678000190", "12.345.678/0001-90", "12345678000190"},
        {data, "DATA", "07032026", "07/03/2026", "2026-03-07"},
        {solta, nullptr, "07032026", "07/03/2026", "2026-03-07"},
    };
    const QString nulo = QStringLiteral("<null>");
    const auto valor = [&](const Caso& c) {
        if (!c.campo) {
            const QDate d = static_cast<DateEdit*>(c.edit)->date();
            return d.isValid() ? d.toString(Qt::ISODate) : nulo;
        }
        platform::data::Field* f = ds->fieldByName(QString::fromLatin1(c.campo));
        return f->isNull() ? nulo : c.edit == data ? f->asDate().toString(Qt::ISODate) : f->asString();
    };
    for (const Caso& c : casos) {
        Janela janela(ds, c.edit);
        uitest::activate(janela);
        for (const bool novo : {false, true}) {
            for (const Entrada como : {Entrada::Tab, Entrada::ClickStart, Entrada::ClickMiddle, Entrada::ClickEnd}) {
                const std::string onde = std::string(c.digitado) + ", " + nome(como) + (novo ? ", new record" : "");
                if (novo)
                    ds->append();
                entra(c.edit, janela, como);
                ASSERT_TRUE(c.edit->hasFocus()) << onde;
                QTest::keyClicks(c.edit, QString::fromLatin1(c.digitado));
                QTest::keyClick(c.edit, Qt::Key_Tab);
                uitest::settle();
                EXPECT_TRUE(janela.depois->hasFocus()) << onde;
                EXPECT_EQ(c.edit->displayText(), QString::fromLatin1(c.mostrado)) << onde;
                EXPECT_EQ(valor(c), QString::fromLatin1(c.valor)) << onde;

                // Emptied (all selected and deleted) and left: no value, and none posted.
                entra(c.edit, janela, como);
                QTest::keyClick(c.edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(c.edit, Qt::Key_Delete);
                QTest::keyClick(c.edit, Qt::Key_Tab);
                uitest::settle();
                EXPECT_EQ(valor(c), nulo) << onde << ", emptied";
                if (c.campo) {
                    ds->post();
                    EXPECT_TRUE(ds->fieldByName(QString::fromLatin1(c.campo))->isNull()) << onde << ", posted";
                    if (novo)
                        ds->first();
                }
                // Entered empty and left untouched: still nothing.
                entra(c.edit, janela, como);
                QTest::keyClick(c.edit, Qt::Key_Tab);
                uitest::settle();
                EXPECT_EQ(valor(c), nulo) << onde << ", left untouched";
                if (ds->isEditing())
                    ds->cancel();
            }
        }
    }
}

// The credit request's CPF/CNPJ: a read-only edit whose field gets its mask after its value.
TEST(MaskedEdits, AFieldsEditMaskSetAfterItsValueShowsAtOnce)
{
    Form dono;
    platform::data::MemoryDataset* ds = registro(&dono).release();
    platform::data::Field* cnpj = ds->fieldByName(QStringLiteral("CNPJ"));
    cnpj->setEditMask({});
    auto* edit = new DBEdit;
    edit->setDataSource(ds, QStringLiteral("CNPJ"));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    Janela janela(ds, edit);
    uitest::activate(janela);
    ds->edit();
    cnpj->setAsString(QStringLiteral("12345678000190"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("12345678000190"));
    cnpj->setEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("12.345.678/0001-90"));
    // Clicked into and left, it gives the field nothing of its literals.
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClick(edit, Qt::Key_Tab);
    uitest::settle();
    EXPECT_EQ(cnpj->asString(), QStringLiteral("12345678000190"));
    cnpj->setEditMask(QStringLiteral("999.999.999-99;0;_"));
    cnpj->setAsString(QStringLiteral("12345678901"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("123.456.789-01"));
    ds->cancel();
}

// The rest of the class library's notation: letters turned to upper case, a literal kept in the value (";1"),
// an escaped mask character, a blank of its own.
TEST(MaskedEdits, AFieldsEditMaskInTheClassLibrarysNotation)
{
    Form dono;
    platform::data::MemoryDataset* ds = registro(&dono).release();
    platform::data::Field* nome = ds->fieldByName(QStringLiteral("NOME"));
    nome->setEditMask(QStringLiteral(">LLL-0000\\A;1;*"));
    auto* edit = new DBEdit;
    edit->setDataSource(ds, QStringLiteral("NOME"));
    Janela janela(ds, edit);
    uitest::activate(janela);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(fimDoTexto(*edit), edit->height() / 2));
    EXPECT_EQ(edit->displayText(), QStringLiteral("***-****A"));
    QTest::keyClicks(edit, QStringLiteral("abc1234"));
    QTest::keyClick(edit, Qt::Key_Tab);
    uitest::settle();
    EXPECT_EQ(edit->displayText(), QStringLiteral("ABC-1234A"));
    EXPECT_EQ(nome->asString(), QStringLiteral("ABC-1234A"));
    ds->cancel();
}

// The notation's digits and case marks typed into the edit: '0' a digit that must be typed, '9' one that may be
// left out; '>' upper case and '<' lower case from there on, "<>" neither.
TEST(MaskedEdits, TheClassLibrarysDigitsAndCaseMarksTyped)
{
    const struct {
        const char* mascara;
        const char* digitado;
        const char* mostrado;
        bool completo; // all that must be typed was
    } casos[] = {
        {"0000;1;_", "12", "12__", false}, {"0000;1;_", "1234", "1234", true},   {"9999;1;_", "12", "12__", true},
        {"9999;1;_", "1_2", "1_2_", true}, {"0000;1;_", "1_2", "12__", false},   {">LLL;1;_", "abc", "ABC", true},
        {"<LLL;1;_", "ABC", "abc", true},  {">LL<LL;1;_", "abCD", "ABcd", true}, {">L<>LL;1;_", "aBc", "ABc", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.digitado);
        Form dono;
        platform::data::MemoryDataset* ds = registro(&dono).release();
        ds->fieldByName(QStringLiteral("NOME"))->setEditMask(QString::fromLatin1(c.mascara));
        auto* edit = new DBEdit;
        edit->setDataSource(ds, QStringLiteral("NOME"));
        Janela janela(ds, edit);
        uitest::activate(janela);
        entra(edit, janela, Entrada::Tab);
        QTest::keyClicks(edit, QString::fromLatin1(c.digitado));
        EXPECT_EQ(edit->displayText(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(edit->hasAcceptableInput(), c.completo);
        QTest::keyClick(edit, Qt::Key_Tab);
        uitest::settle();
        if (c.completo) {
            EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(),
                      QString::fromLatin1(c.mostrado).remove(u'_'));
        }
        ds->cancel();
    }
}
