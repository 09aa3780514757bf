#pragma once
// What every headless screen test needs: a dialog script that fails the test on an unexpected dialog,
// window activation on the offscreen platform, key presses and typing, accelerators, shortcuts, Enter and Tab on the
// focused control, clicks on a grid's titles and rows, pop-up menus, the colours a grid paints, readable QStrings in
// failures.
#include "platform/ui/DialogScript.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDateTime& d, std::ostream* os) { *os << d.toString(Qt::ISODateWithMs).toStdString(); }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }

namespace screentest {

class Script : public platform::ui::DialogScript {
public:
    Script() : DialogScript([](const QString& message) { ADD_FAILURE() << message.toStdString(); }) {}
};

// A control of a screen by its design name (its object name); fails the test when there is none.
template <class T = QWidget>
T* control(const QObject& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

inline void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    settle();
}

inline void press(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &up);
}

// Types text into the widget, key by key (letters as their keys, anything else by its code).
inline void type(QWidget* target, const QString& text)
{
    for (const QChar c : text)
        press(target, c.unicode() >= u'a' && c.unicode() <= u'z' ? Qt::Key_A + (c.unicode() - u'a') : c.unicode(),
              QString(c));
}

// ---- the keyboard as a person uses it, on the control that has the focus ----

// The widget that has the keyboard focus; fails the test when none has it.
inline QWidget* focused()
{
    QWidget* w = QApplication::focusWidget();
    EXPECT_NE(w, nullptr) << "no control has the focus";
    return w;
}

// Alt+letter pressed with the cursor where it is: a real key event to the focused control, so that Qt's
// shortcut machinery finds the button whose caption underlines the letter.
inline void pressAccelerator(char letter)
{
    QWidget* target = focused();
    if (!target)
        return;
    const char lower = char(std::tolower(static_cast<unsigned char>(letter)));
    QPointer<QWidget> window = target->window();
    press(target, Qt::Key_A + (lower - 'a'), QString(QChar::fromLatin1(lower)), Qt::AltModifier);
    // A button pressed by its accelerator clicks when it comes back up, a moment later.
    const bool released = QTest::qWaitFor(
        [&] {
            if (!window)
                return true;
            const auto buttons = window->findChildren<QAbstractButton*>();
            return std::none_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) { return b->isDown(); });
        },
        5000);
    EXPECT_TRUE(released) << "the button of Alt+" << letter << " never came back up";
    settle();
}

// A shortcut (Esc, Ctrl+F, Alt+F4) pressed with the cursor where it is: its first key combination, as a real key
// event to the focused control, so that Qt's shortcut machinery finds the action or button that owns it.
inline void pressShortcut(const QKeySequence& keys)
{
    ASSERT_FALSE(keys.isEmpty());
    if (QWidget* target = focused())
        press(target, keys[0].key(), {}, keys[0].keyboardModifiers());
    settle();
}

// Enter, Tab and Shift+Tab on the focused control, and what they started settled.
inline void pressEnter()
{
    if (QWidget* target = focused())
        press(target, Qt::Key_Return, QStringLiteral("\r"));
    settle();
}
inline void pressTab()
{
    if (QWidget* target = focused())
        press(target, Qt::Key_Tab, QStringLiteral("\t"));
    settle();
}
inline void pressBacktab()
{
    if (QWidget* target = focused())
        press(target, Qt::Key_Backtab, {}, Qt::ShiftModifier);
    settle();
}

// Clicks into a text control (a line edit, a date edit, a memo), selects its whole text with Ctrl+A and types
// the text over it; an empty text deletes what was there. The cursor stays in the control.
inline void typeInto(QWidget* control, const QString& text)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString() << " is hidden";
    QWidget* surface = control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        surface = area->viewport();
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    settle();
    ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString() << " took no focus";
    press(control, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    if (text.isEmpty())
        press(control, Qt::Key_Delete);
    else
        type(control, text);
    settle();
}

// ---- choosing a combo entry ----

// A press and release of the button at the point of the widget, as the window system delivers them.
inline void buttonAt(QWidget* target, const QPoint& pos, Qt::MouseButton button)
{
    const QPointF local(pos), global(target->mapToGlobal(pos));
    QMouseEvent down(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

// A left click at the point of the widget.
inline void clickAt(QWidget* target, const QPoint& pos) { buttonAt(target, pos, Qt::LeftButton); }

// Chooses the entry as a person does: a click opens the combo's list, the arrow keys move to the entry and
// Enter takes it. Fails the test when the list does not open or the entry cannot be reached.
inline void chooseComboEntry(QComboBox* combo, int index)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(index >= 0 && index < combo->count()) << "no entry " << index;
    clickAt(combo, combo->rect().center());
    settle();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the list of " << combo->objectName().toStdString() << " did not open";
    press(list, Qt::Key_Home);
    for (int moves = 0; list->currentIndex().row() != index && moves < combo->count(); ++moves)
        press(list, index > list->currentIndex().row() ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(list->currentIndex().row(), index) << "entry " << index << " cannot be reached";
    press(list, Qt::Key_Return);
    settle();
}

inline void chooseComboEntry(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << "no entry " << text.toStdString();
    chooseComboEntry(combo, index);
}

// ---- grids: a click on a column's title, a double click on a row ----

// Clicks the middle of the column's title, as a person sorting by it does (scrolled into view first).
inline void clickColumnTitle(QTableView* view, int column)
{
    if (view->model()->rowCount() > 0)
        view->scrollTo(view->model()->index(std::max(view->rowAt(0), 0), column));
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The width a column needs for its title whole: bold (as it is drawn while a row is selected), to the pixel
// it reaches, within the header's margins.
inline int titleWidthNeeded(const QTableView* view, int column)
{
    const QHeaderView* header = view->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    QFont bold = header->font();
    bold.setBold(true);
    const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
    return int(std::ceil(QFontMetricsF(bold).horizontalAdvance(title)))
           + 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
}

// Whether the cell's text shows whole, cut by no ellipsis, in the room its cell gives it: the column less
// the grid line and the cell's margins.
inline ::testing::AssertionResult cellTextWhole(const QTableView* view, int row, int column)
{
    const QString text = view->model()->index(row, column).data().toString();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = view->columnWidth(column) - (view->showGrid() ? 1 : 0) - 2 * margin;
    if (QFontMetrics(view->font()).elidedText(text, Qt::ElideRight, room) == text)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" cut in a column "
                                         << view->columnWidth(column) << " wide";
}

// Drags the right edge of the column's title to make the column `width` wide, as a person resizing it does.
inline void dragSectionEdge(QHeaderView* header, int column, int width)
{
    const int y = header->height() / 2;
    const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, y);
    const QPoint to(header->sectionViewportPosition(column) + width - 1, y);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), to);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
}

inline void dragColumnEdge(QTableView* view, int column, int width)
{
    if (view->model()->rowCount() > 0)
        view->scrollTo(view->model()->index(std::max(view->rowAt(0), 0), column));
    dragSectionEdge(view->horizontalHeader(), column, width);
}

// Clicks the middle of a row's cell, scrolled into view first: the row a person chooses.
inline void clickRow(QAbstractItemView* view, int row, int column = 0)
{
    const QModelIndex cell = view->model()->index(row, column);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

// Double-clicks the middle of a row's cell, scrolled into view first: press, release, double click, release,
// as the window system delivers it.
inline void doubleClickRow(QAbstractItemView* view, int row, int column = 0)
{
    const QModelIndex cell = view->model()->index(row, column);
    view->scrollTo(cell);
    const QPoint at = view->visualRect(cell).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

// The first row of the view whose cell in the column shows the text; -1 when none does.
inline int rowShowing(const QAbstractItemView* view, int column, const QString& text)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->data(model->index(row, column), Qt::DisplayRole).toString() == text)
            return row;
    return -1;
}

// ---- what a grid paints ----

// The colours a cell is painted in, read from a picture of the view: its background (a pixel near its top left
// corner, clear of the text) and its text (of the pixels inside its borders, the one that differs most from the
// background: the ink of the glyphs). The cell is scrolled into view first; it needs a text to have a text colour.
struct CellColours {
    QColor background;
    QColor text;
};

inline CellColours cellColours(QAbstractItemView* view, int row, int column)
{
    const QModelIndex cell = view->model()->index(row, column);
    view->scrollTo(cell);
    settle();
    const QImage picture = view->viewport()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const auto at = [&](int x, int y) { return picture.pixelColor(int(x * ratio), int(y * ratio)); };
    const QRect r = view->visualRect(cell);
    CellColours seen;
    seen.background = at(r.left() + 2, r.top() + 2);
    int farthest = -1;
    const QRect inside = r.adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = at(x, y);
            const int distance = std::abs(c.red() - seen.background.red())
                                 + std::abs(c.green() - seen.background.green())
                                 + std::abs(c.blue() - seen.background.blue());
            if (distance > farthest) {
                farthest = distance;
                seen.text = c;
            }
        }
    return seen;
}

// Whether a painted colour is the expected one, each channel within the tolerance that the smoothing of a
// glyph's edges leaves.
inline ::testing::AssertionResult sameColour(const QColor& seen, const QColor& expected, int tolerance = 64)
{
    if (std::abs(seen.red() - expected.red()) <= tolerance && std::abs(seen.green() - expected.green()) <= tolerance
        && std::abs(seen.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "painted " << seen.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

// ---- pop-up menus ----

// A right click at the point of the widget (a grid's viewport, a memo's): the press and release, then the request
// for the context menu that the window system sends after them.
inline void rightClick(QWidget* target, const QPoint& pos)
{
    buttonAt(target, pos, Qt::RightButton);
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &request);
    settle();
}

// A click on the item of the pop-up menu now open. Fails the test when no open menu offers the item, or offers it
// disabled.
inline void chooseMenuItem(QAction* item)
{
    ASSERT_NE(item, nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no pop-up menu is open";
    ASSERT_TRUE(menu->actions().contains(item)) << "the open menu has no item " << item->text().toStdString();
    ASSERT_TRUE(item->isVisible() && item->isEnabled()) << item->text().toStdString() << " is not offered";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    settle();
}

// The item of a control's pop-up menu, as a person takes it: a right click in the middle of the control (of a grid
// or memo, of its viewport) opens the menu, a click chooses the item.
inline void chooseContextMenuItem(QWidget* control, QAction* item)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString() << " is hidden";
    QWidget* surface = control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        surface = area->viewport();
    rightClick(surface, surface->rect().center());
    chooseMenuItem(item);
}

// ---- the window's own close button ----

// The close button of the window's title bar, as the window system delivers it: a close request to the window,
// which the form's close checks may refuse.
inline void closeWindow(QWidget& window)
{
    ASSERT_NE(window.windowHandle(), nullptr) << window.objectName().toStdString() << " was never shown";
    QCloseEvent request;
    QApplication::sendEvent(window.windowHandle(), &request);
    settle();
}

// ---- a click on a button ----

// Brings the control's tab pages to the front, outermost first, each with a click on its tab.
inline void showPageOf(QWidget* control)
{
    QList<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                pages.prepend({tabs, w});
    for (const auto& [tabs, page] : pages) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
        settle();
    }
}

// A left click on the button (on the box of a check box or radio button, which may be laid out wider than its
// text), as a person gives it, and what it started settled. Fails the test when the button is hidden or
// disabled: no person could click it then.
inline void click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is hidden";
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
    QPoint at = button->rect().center();
    const bool box = qobject_cast<QCheckBox*>(button), radio = qobject_cast<QRadioButton*>(button);
    if (box || radio) {
        QStyleOptionButton option;
        option.initFrom(button);
        at = button->style()
                 ->subElementRect(box ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button)
                 .center();
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    settle();
}

} // namespace screentest
