// The walkers over a container's controls, with the original's kind rules.
#include "UiTestSupport.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlWalkers.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace platform::ui;

namespace {
// A descendant of the plain edit (as the numeric edit is): never matched by the exact-class switch.
class NumericEdit : public QLineEdit {
    Q_OBJECT
};

// Tells whether a control wears the read-only look, by comparing its palette's Base colour, the
// background of a text field, with the menu colour.
bool greyed(QWidget* w) { return w->palette().color(QPalette::Base) == clMenu(); }
} // namespace

// One edit and one button sit directly on the panel and the other controls one level down, so the
// checks also show that the walk goes into nested containers. The second call shows that the
// change can be undone.
TEST(Walkers, HabilitaControlesMakesEditsReadOnlyAndDisablesTheRest)
{
    QWidget panel;
    auto* edit = new QLineEdit(&panel);
    auto* button = new QPushButton(&panel);
    auto* inner = new QWidget(&panel);
    auto* dbEdit = new DBEdit(inner);
    auto* memo = new QPlainTextEdit(inner);
    auto* date = new DateEdit(inner);
    auto* speed = new QToolButton(inner);
    auto* check = new QCheckBox(inner);
    auto* radio = new RadioGroup(inner);
    auto* grid = new DataGrid(inner);
    auto* combo = new DBLookupCombo(inner);

    HabilitaControles(&panel, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled()); // read-only, still enabled
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(dbEdit->isReadOnly());
    EXPECT_TRUE(dbEdit->isEnabled());
    // The casts give the list a single element type, which the loop needs; the class name in the
    // message tells which control failed.
    for (QWidget* w : {static_cast<QWidget*>(memo), static_cast<QWidget*>(date), static_cast<QWidget*>(speed),
                       static_cast<QWidget*>(check), static_cast<QWidget*>(radio), static_cast<QWidget*>(grid),
                       static_cast<QWidget*>(combo)})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // In Qt a disabled parent disables its children too, so turning the container off would also
    // break the check above that the DBEdit inside it stays enabled.
    EXPECT_TRUE(inner->isEnabled()); // a container is left as it is

    HabilitaControles(&panel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
}

// The form holds two group boxes, so it is entered itself; of the two, only the one with a pair of
// edits has its contents changed.
TEST(Walkers, ControlesSomenteLeituraEntersOnlyContainersWithMoreThanOneControl)
{
    QWidget form;
    auto* single = new QGroupBox(&form);
    auto* lonely = new DBEdit(single);
    auto* pair = new QGroupBox(&form);
    auto* first = new DBEdit(pair);
    auto* second = new QLineEdit(pair);

    // The flag says whether editing is allowed: false makes the controls read-only and true gives
    // them back.
    ControlesSomenteLeitura(&form, false);
    EXPECT_FALSE(lonely->isReadOnly());
    EXPECT_FALSE(greyed(lonely));
    for (QLineEdit* e : {static_cast<QLineEdit*>(first), second}) {
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_TRUE(greyed(e));
        // A read-only edit drops out of the tab order but is still enabled.
        EXPECT_FALSE(e->focusPolicy() & Qt::TabFocus);
        EXPECT_TRUE(e->isEnabled());
    }

    // Undoing covers all three marks: the read-only state, the background, which becomes clWhite,
    // and the tab stop.
    ControlesSomenteLeitura(&form, true);
    EXPECT_FALSE(first->isReadOnly());
    EXPECT_EQ(first->palette().color(QPalette::Base), clWhite());
    EXPECT_TRUE(first->focusPolicy() & Qt::TabFocus);
}

TEST(Walkers, ControlesSomenteLeituraRulesPerKind)
{
    QWidget form;
    auto* memo = new QPlainTextEdit(&form);
    auto* dbMemo = new DBMemo(&form);
    auto* button = new QPushButton(&form);
    auto* check = new QCheckBox(&form);
    auto* radio = new RadioGroup(&form);
    auto* dbRadio = new DBRadioGroup(&form);
    auto* combo = new DBLookupCombo(&form);
    auto* dateEdit = new DBDateEdit(&form);
    // NumericEdit declares no constructor that takes a parent, so the parent is set afterwards;
    // from then on the form owns and deletes it.
    auto* numeric = new NumericEdit;
    numeric->setParent(&form);

    ControlesSomenteLeitura(&form, false);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->focusPolicy() & Qt::TabFocus); // memos keep their tab stop
    EXPECT_TRUE(dbMemo->isReadOnly());
    EXPECT_TRUE(greyed(dbMemo));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(radio->isEnabled());
    // The data-aware group is made read-only and stays enabled, while the plain RadioGroup above
    // is disabled.
    EXPECT_TRUE(dbRadio->isEnabled());
    EXPECT_TRUE(dbRadio->isReadOnly());
    // The lookup combo is treated differently by the two walkers: here it turns read-only and
    // stays enabled, whereas HabilitaControles disables it.
    EXPECT_TRUE(combo->isReadOnly());
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_TRUE(dateEdit->isReadOnly());
    // Still editable although it is a QLineEdit by inheritance: a new subclass of the plain edit
    // is not covered by the rule for its base.
    EXPECT_FALSE(numeric->isReadOnly());
}

#include "test_walkers.moc"
