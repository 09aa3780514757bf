// The Enter rules of the base forms, one table over the kinds of focused control.
#include "UiTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/Form.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace platform::ui;

namespace {
// One control of each kind the rules treat differently, in a fixed order. Both grids read the same
// dataset, which the form keeps no hold on: the caller has to keep it alive longer than the form,
// as the tests do by declaring it first.
class EnterForm : public Form {
public:
    explicit EnterForm(platform::data::Dataset* ds)
    {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        dataGrid = new DataGrid(this);
        // This style is the only set-up difference between the two grids, and it changes what
        // Enter does: under rule A this grid steps to the next column, while `tableView` is left
        // the key.
        dataGrid->setGridStyle(DataGrid::PlainGrid);
        dataGrid->setDataset(ds);
        tableView = new DataGrid(this);
        tableView->setDataset(ds);
        // Comes last so that `tableView` too has a control to move on to. Qt's default tab order
        // follows the order of creation.
        after = new QLineEdit(this);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo), static_cast<QWidget*>(dataGrid),
                           static_cast<QWidget*>(tableView), static_cast<QWidget*>(after)})
            layout->addWidget(w);
    }
    QLineEdit* edit;
    QPlainTextEdit* memo;
    DataGrid* dataGrid;
    DataGrid* tableView;
    QLineEdit* after;
};

// What a press of Enter should lead to: focus on another control, focus kept with the grid's
// column changed, or the key handed to the control itself.
enum class Outcome { NextControl, NextColumn, LeftToControl };
} // namespace

TEST(EnterRules, EachRuleOverEachKindOfControl)
{
    auto ds = uitest::people();
    struct Case {
        EnterRule rule;
        // An index into `controls` in the loop below, so the two orders must match.
        int control; // 0 edit, 1 memo, 2 data grid, 3 table view
        Outcome outcome;
    };
    // The plain edit moves on under each rule. The memo keeps Enter under A and Editor, the plain
    // grid gives up its column step only under C, and the table view is left the key only under A.
    const Case cases[] = {
        {EnterRule::A, 0, Outcome::NextControl},      {EnterRule::A, 1, Outcome::LeftToControl},
        {EnterRule::A, 2, Outcome::NextColumn},       {EnterRule::A, 3, Outcome::LeftToControl},
        {EnterRule::B, 0, Outcome::NextControl},      {EnterRule::B, 1, Outcome::NextControl},
        {EnterRule::B, 2, Outcome::NextColumn},       {EnterRule::B, 3, Outcome::NextControl},
        {EnterRule::C, 0, Outcome::NextControl},      {EnterRule::C, 1, Outcome::NextControl},
        {EnterRule::C, 2, Outcome::NextControl},      {EnterRule::C, 3, Outcome::NextControl},
        {EnterRule::Editor, 0, Outcome::NextControl}, {EnterRule::Editor, 1, Outcome::LeftToControl},
        {EnterRule::Editor, 2, Outcome::NextColumn},  {EnterRule::Editor, 3, Outcome::NextControl},
    };
    for (const Case& c : cases) {
        // A new form for each case, so no text, focus or rule carries over from the one before.
        EnterForm form(ds.get());
        setEnterRule(&form, c.rule);
        // Comes before `setFocus`, because Qt gives keyboard focus only within the active window.
        uitest::activate(form);
        QWidget* controls[] = {form.edit, form.memo, form.dataGrid, form.tableView};
        QWidget* focused = controls[c.control];
        focused->setFocus(Qt::OtherFocusReason);
        // Starts both kinds of grid in their last column. A step to the next column must then land
        // on column 0, which cannot be mistaken for a key that did nothing.
        if (auto* grid = qobject_cast<DataGrid*>(focused))
            grid->setCurrentIndex(grid->model()->index(0, grid->model()->columnCount() - 1));
        uitest::settle();
        uitest::press(focused, Qt::Key_Return, QStringLiteral("\r"));
        uitest::settle();
        // Names the table row in a failure message, since all sixteen share these checks.
        const std::string where = "rule " + std::to_string(int(c.rule)) + " control " + std::to_string(c.control);
        switch (c.outcome) {
        case Outcome::NextControl:
            EXPECT_NE(QApplication::focusWidget(), focused) << where;
            // The rule has to consume the key as well as move the focus; otherwise a memo would
            // gain a line break on the way out.
            EXPECT_FALSE(form.memo->toPlainText().contains(u'\n')) << where;
            break;
        case Outcome::NextColumn:
            EXPECT_EQ(QApplication::focusWidget(), focused) << where;
            EXPECT_EQ(form.dataGrid->currentIndex().column(), 0) << where; // wrapped from the last column
            break;
        case Outcome::LeftToControl:
            EXPECT_EQ(QApplication::focusWidget(), focused) << where;
            // Only the memo leaves a trace of having received Enter. For the table view, keeping
            // the focus is all that is checked.
            if (focused == form.memo) {
                EXPECT_TRUE(form.memo->toPlainText().contains(u'\n')) << where;
            }
            break;
        }
    }
}

// A grid that adds a row from its last column: Enter there runs the grid's hook instead of wrapping;
// elsewhere it moves on as before.
TEST(EnterRules, EnterFromTheLastColumnRunsTheGridsHook)
{
    auto ds = uitest::people();
    EnterForm form(ds.get());
    setEnterRule(&form, EnterRule::B);
    int chamadas = 0;
    // Counts its calls and does nothing else, so any change of focus or column would come from the
    // rule.
    form.dataGrid->onEnterFromLastColumn = [&] { ++chamadas; };
    uitest::activate(form);
    form.dataGrid->setFocus(Qt::OtherFocusReason);
    const int ultima = form.dataGrid->model()->columnCount() - 1;
    // Starts one column before the last. The first Enter reaches the last column with the count
    // still 0; the second, pressed there, raises it to 1 and leaves the focus in the grid.
    form.dataGrid->setCurrentIndex(form.dataGrid->model()->index(0, ultima - 1));
    uitest::press(form.dataGrid, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(form.dataGrid->currentIndex().column(), ultima);
    EXPECT_EQ(chamadas, 0);
    uitest::press(form.dataGrid, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(QApplication::focusWidget(), form.dataGrid);
}

TEST(EnterRules, AControlsOwnEnterRunsFirstAndTheRuleMovesOnUnlessItMovedTheFocus)
{
    auto ds = uitest::people();
    EnterForm form(ds.get());
    setEnterRule(&form, EnterRule::Editor);
    int chamadas = 0;
    bool moveFoco = false;
    // Captures `moveFoco` by reference, so the loop changes what the handler does without
    // installing it again.
    setOnEnterKey(form.edit, [&] {
        ++chamadas;
        if (moveFoco)
            form.after->setFocus(Qt::OtherFocusReason);
    });
    uitest::activate(form);
    for (const bool move : {false, true}) {
        moveFoco = move;
        // Each pass has to start from the edit again, because the one before left the focus
        // elsewhere.
        form.edit->setFocus(Qt::OtherFocusReason);
        uitest::press(form.edit, Qt::Key_Return, QStringLiteral("\r"));
        // The rule's next control is the memo; a handler that moved the focus keeps it where it put it.
        EXPECT_EQ(QApplication::focusWidget(), move ? static_cast<QWidget*>(form.after) : form.memo) << move;
    }
    // One call for each press, so the handler runs whether or not it moves the focus.
    EXPECT_EQ(chamadas, 2);
}

TEST(EnterRules, AGridThatMovesToItsNextCellKeepsEnterUnderEveryRule)
{
    auto ds = uitest::people();
    EnterForm form(ds.get());
    // With this set, the grid handles Enter itself. Under C and Editor the key would otherwise
    // take the focus to the next control.
    form.tableView->setEnterMovesToNextCell(true);
    // Hiding a column does not renumber the model: from column 0 the next shown cell is column 2.
    form.tableView->setColumnVisible(QStringLiteral("NOME"), false);
    uitest::activate(form);
    const int ultima = form.tableView->model()->columnCount() - 1;
    for (const EnterRule rule : {EnterRule::A, EnterRule::C, EnterRule::Editor}) {
        // Sets another rule on the same visible form, so the new one has to take over from the
        // last.
        setEnterRule(&form, rule);
        form.tableView->setFocus(Qt::OtherFocusReason);
        // Read-only: the next shown cell, past the hidden column, and after the row's last the next row's first.
        form.tableView->setCurrentIndex(form.tableView->model()->index(0, 0));
        uitest::press(form.tableView, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(form.tableView->currentIndex(), form.tableView->model()->index(0, 2));
        // From the last column of row 0, Enter should reach row 1, column 0.
        form.tableView->setCurrentIndex(form.tableView->model()->index(0, ultima));
        uitest::press(form.tableView, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(form.tableView->currentIndex(), form.tableView->model()->index(1, 0));
        EXPECT_EQ(QApplication::focusWidget(), form.tableView);
    }
}
