/*
 * Drives a Qt screen with random or replayed input events and logs every step, so that a run can
 * be repeated from its log. run() installs the answers to dialogs, then drive() repeats three
 * steps: take an event, write it, perform it. A dialog opened by an event is answered while
 * perform() is still running, and modal() calls drive() again for the form, so the log nests as
 * the windows did. A replay asks for its lines in that same order through replayed(), and one
 * place in the log is shared by all levels. Once the two disagree, the replay stops taking lines.
 */
#include "Monkey.h"

#include "platform/ui/DialogScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <exception>

namespace monkey {

namespace {

using platform::ui::Answer;
using platform::ui::DialogScript;
using platform::ui::ShownDialog;

// Each literal is read up to its terminating zero, so an item can hold control characters such as
// U+0001 but not U+0000.
QStringList list(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (const char16_t* item : items)
        out << QString::fromUtf16(item);
    return out;
}

// The kinds that replayed() accepts when asked for an "event". The log's other kinds, such as
// "modal", "answer" or "close", are asked for by name. A new kind made by randomEvent() has to be
// added here too, or a replay would leave its line unread.
const QStringList kEvents = list({u"click", u"tab", u"cell", u"dcell", u"type", u"key", u"combo"});

// How deep modal forms opened from modal forms are driven; deeper ones are closed at once.
constexpr int kMaxDepth = 3;
// An event that takes longer has frozen the screen, for a user.
constexpr qint64 kFrozenMs = 20000;
// Openings of a screen that its own buttons closed, per run.
constexpr int kMaxReopen = 100;
// A run's least events however slow the machine (a sanitizer build, a loaded host): a screen that closes at
// once and opens slowly is still tried.
constexpr int kMinEvents = 10;

// Printable characters stand as they are; the rest as \uXXXX, so that a line holds any typed text.
QString escaped(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c.isPrint() && c != u'\t')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString unescaped(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u'\\' && i + 1 < s.size() && s.at(i + 1) == u'\\') {
            out += u'\\';
            ++i;
        } else if (s.at(i) == u'\\' && i + 5 < s.size() && s.at(i + 1) == u'u') {
            // Four hexadecimal digits give one UTF-16 unit, so a character beyond the first plane
            // comes back from two escapes in a row. The index moves by 5 here and by 1 in the
            // loop, six characters in all.
            out += QChar(s.mid(i + 2, 4).toUShort(nullptr, 16));
            i += 5;
        } else {
            out += s.at(i);
        }
    }
    return out;
}

// A control's name among its siblings: its object name (or class), and its place among those of that name.
QString partOf(const QWidget& w)
{
    const auto label = [](const QObject* o) {
        return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    };
    const QString name = label(&w);
    int place = 0;
    // Counts the widgets of the same label that come before this one: two unnamed push buttons of
    // one parent become "QPushButton" and "QPushButton#1". The number follows the order of the
    // parent's children, so a path holds as long as that order does.
    if (const QObject* parent = w.parent()) {
        for (const QObject* sibling : parent->children()) {
            if (sibling == &w)
                break;
            if (sibling->isWidgetType() && label(sibling) == name)
                ++place;
        }
    }
    return place == 0 ? name : QStringLiteral("%1#%2").arg(name).arg(place);
}

// The window is compared because a dialog or pop-up can be a child of the front window and still
// be a window of its own. A control without width or height has no point to click.
bool usable(const QWidget& w, const QWidget& front)
{
    return w.isVisible() && w.isEnabled() && w.window() == &front && w.width() > 0 && w.height() > 0;
}

// The parts of composite controls that a click reaches only through their owner.
bool insideComposite(const QWidget& w)
{
    // The walk starts at the parent, so a combo box itself still counts as a control while the
    // line edit inside it does not.
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

const QStringList& texts()
{
    // Items are drawn by index, so adding or moving one changes what a given seed produces. Logs
    // keep the text itself and replay as before.
    static const QStringList t = list({u"a",
                                       u"llody",
                                       u"Quillora Ltda",
                                       u"0",
                                       u"1",
                                       u"-1",
                                       u"42",
                                       u"1001",
                                       u"12,5",
                                       u"1.234,56",
                                       u"8226013011614886",
                                       u"7775155118",
                                       u"99999999999999999999999",
                                       u"-2147483649",
                                       u"1e308",
                                       u"NaN",
                                       u"10/2/1172",
                                       u"31/02/2027",
                                       u"29/02/2028",
                                       u"01/01/0001",
                                       u"31/12/9999",
                                       u"00/00/0000",
                                       u"12:30",
                                       u"25:61",
                                       u"' OR 1=1 --",
                                       u"%_",
                                       u"ação",
                                       u"日本語",
                                       u"\U0001F600",
                                       u"\u0639\u0631\u0628\u064A",
                                       u"\u202Eabc",
                                       u"\u200B",
                                       u"\u0001",
                                       u"\u001B",
                                       u"\u007F",
                                       u"a\tb",
                                       u"x\u2028y",
                                       u" "});
    return t;
}

const QStringList& keys()
{
    // Names in QKeySequence's portable form. perform() uses the first combination of the parsed
    // sequence, so an item must be a single combination and one that parses.
    static const QStringList k = list({u"Return",    u"Enter",    u"Tab",    u"Shift+Backtab",
                                       u"Esc",       u"F1",       u"F2",     u"F3",
                                       u"F4",        u"F5",       u"F6",     u"F7",
                                       u"F8",        u"F9",       u"F10",    u"F11",
                                       u"F12",       u"Ctrl+Del", u"Ins",    u"Del",
                                       u"Backspace", u"Up",       u"Down",   u"PgDown",
                                       u"Home",      u"Space",    u"Ctrl+A", u"Alt+S",
                                       u"Alt+O",     u"Alt+C"});
    return k;
}

// A character typed as a keyboard gives it: letters and digits with their keys, control characters as Ctrl
// and a letter, anything else with the key of its code.
void typeChar(QWidget* target, const QString& typed)
{
    // The first unit decides the key. For a character of two units that is a high surrogate, which
    // matches none of the ranges below and leaves the key unknown.
    const QChar c = typed.front();
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        key = Qt::Key(Qt::Key_A + (u - u'a'));
    else if (u >= u'A' && u <= u'Z') {
        key = Qt::Key(Qt::Key_A + (u - u'A'));
        mods = Qt::ShiftModifier;
    } else if (u == u'\t')
        key = Qt::Key_Tab;
    else if (u >= 1 && u <= 26) {
        // U+0001 becomes Ctrl+A and U+001A Ctrl+Z. The tab, U+0009, has to be caught before this
        // range or it would be sent as Ctrl+I.
        key = Qt::Key(Qt::Key_A + (u - 1));
        mods = Qt::ControlModifier;
    } else if (u == 0x1B)
        key = Qt::Key_Escape;
    else if (u == 0x7F)
        key = Qt::Key_Delete;
    else if (u >= 0x20 && u < 0x7F)
        key = Qt::Key(u);
    // The text travels with the event, so "ã" or "日" still reaches a field although its key is
    // unknown.
    QTest::sendKeyEvent(QTest::Click, target, key, typed, mods);
}

// Null when nothing has the focus or when it is in another window, so that keys meant for the
// front window do not land elsewhere.
QWidget* focusIn(QWidget& front)
{
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == &front ? f : nullptr;
}

// A key that presses a button (a mnemonic, Space) clicks it a moment later, from a timer: the click lands
// before the next event, so that a run does not hang on the machine's pace and replays as it ran.
void letPressedButtonsClick()
{
    const auto anyDown = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (const QAbstractButton* b : top->findChildren<QAbstractButton*>())
                    if (b->isDown())
                        return true;
        return false;
    };
    // The wait ends after one second even if a button is still down, because a button that a form
    // keeps pressed would otherwise hold the run forever.
    QElapsedTimer waited;
    waited.start();
    while (anyDown() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void settle(int depth)
{
    // Pending clicks land first, since they may open or close windows; then the events they posted
    // are handled. Deferred deletions come after that, and a last pass handles what the deletions
    // posted.
    letPressedButtonsClick();
    QCoreApplication::processEvents();
    // What the main loop does between events; inside a modal run the form's own stack still holds them.
    if (depth == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

QString Line::text() const { return kind + u'\t' + escaped(target) + u'\t' + escaped(arg); }

std::optional<Line> Line::parse(const QString& text)
{
    // Exactly three fields are required. An event without an argument still ends in a tab, as in
    // "click", tab, "B_Novo", tab, so its third field is empty rather than absent. The kind is not
    // checked here; replayed() does that.
    const QStringList parts = text.split(u'\t');
    if (parts.size() != 3)
        return std::nullopt;
    return Line{parts.at(0), unescaped(parts.at(1)), unescaped(parts.at(2))};
}

// Names the controls from just below the window down to this one, as in "Panel1/QPushButton#1".
// The window itself gives an empty path, which resolve() turns back into the window.
QString pathOf(const QWidget& control, const QWidget& window)
{
    QStringList parts;
    for (const QWidget* w = &control; w && w != &window; w = w->parentWidget())
        parts.prepend(partOf(*w));
    return parts.join(u'/');
}

QWidget* resolve(QWidget& window, const QString& path)
{
    if (path.isEmpty())
        return &window;
    QWidget* at = &window;
    for (const QString& part : path.split(u'/')) {
        QWidget* next = nullptr;
        // Looks among direct children and compares with the same partOf() that built the path, so
        // both directions agree on names and places. A missing step gives null instead of a near
        // match.
        for (QObject* child : at->children())
            if (child->isWidgetType() && partOf(*static_cast<QWidget*>(child)) == part) {
                next = static_cast<QWidget*>(child);
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return at;
}

// The clock is left stopped here; run() starts it, so the time taken to reach the screen is not
// counted against the seconds.
Monkey::Monkey(quint64 seed, int events, double seconds, const QString& logPath, QString scratch)
    : random_(seed), maxEvents_(events), seconds_(seconds), file_(logPath), scratch_(std::move(scratch))
{
    file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

// A replay is bounded by its log: nextEvent() and finished() look at the place in the list and not
// at the event or time limits.
Monkey::Monkey(const QStringList& replay, const QString& logPath, QString scratch)
    : replay_(std::make_unique<QStringList>(replay)), file_(logPath), scratch_(std::move(scratch))
{
    file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    clock_.start();
}

Monkey::~Monkey() = default;

void Monkey::write(const Line& line)
{
    // Flushed line by line, and drive() writes an event before performing it, so after a crash or
    // a hang the file ends with the event that was under way or with the last dialog step inside
    // it.
    const QString text = line.text();
    written_ << text;
    file_.write(text.toUtf8() + '\n');
    file_.flush();
}

bool Monkey::budgetLeft() const
{
    // The least number of events wins over the clock but not over a smaller event limit: a limit
    // of 5 gives at least 5, a limit of 200 or none gives at least 10.
    if (findings_.events < (maxEvents_ > 0 ? std::min(maxEvents_, kMinEvents) : kMinEvents))
        return true;
    // Zero or less switches a limit off; with both set, whichever is reached first ends the run.
    // Events inside dialogs count too, since they share the same counter.
    return (maxEvents_ <= 0 || findings_.events < maxEvents_) && (seconds_ <= 0 || clock_.elapsed() < seconds_ * 1000);
}

bool Monkey::finished() const
{
    if (replaying())
        return diverged_ || at_ >= replay_->size();
    return !budgetLeft();
}

// The next line of the replayed log when it is of that kind (an event of any kind for "event"); a line of
// another kind is left for whoever expects it.
std::optional<Line> Monkey::replayed(const QString& kind)
{
    // Blank lines and "#" lines are passed over before anything else, so the place then points at
    // a real line or at the end, even if the call returns nothing.
    while (at_ < replay_->size() && (replay_->at(at_).isEmpty() || replay_->at(at_).startsWith(u'#')))
        ++at_;
    // After a divergence nothing more is handed out, so the open levels of drive() and modal()
    // unwind instead of performing events on the wrong window.
    if (diverged_ || at_ >= replay_->size())
        return std::nullopt;
    const std::optional<Line> line = Line::parse(replay_->at(at_));
    if (!line) {
        note(QStringLiteral("replay: line %1 is no log line").arg(at_ + 1));
        diverged_ = true;
        return std::nullopt;
    }
    // A line of another kind is no error in itself. This is how the driving of a replayed dialog
    // ends: the next line is "close", drive() gets no event and stops, and modal() then asks for
    // that line.
    if (kind == u"event" ? !kEvents.contains(line->kind) : line->kind != kind)
        return std::nullopt;
    ++at_;
    return line;
}

std::optional<Line> Monkey::nextEvent(QWidget& front)
{
    if (replaying())
        return replayed(QStringLiteral("event"));
    if (!budgetLeft())
        return std::nullopt;
    return randomEvent(front);
}

std::optional<Line> Monkey::randomEvent(QWidget& front)
{
    // Draws in two steps, first a kind by weight and then a control of that kind evenly. A screen
    // with fifty buttons and one field therefore does not spend nearly all its events on buttons.
    QList<QWidget*> buttons, tabs, views, edits, combos;
    for (QWidget* w : front.findChildren<QWidget*>()) {
        if (!usable(*w, front))
            continue;
        // Tab bars are taken before the test for composite parts, and the buttons inside a tab bar
        // are then left out by that test.
        if (qobject_cast<QTabBar*>(w) && static_cast<QTabBar*>(w)->count() > 0)
            tabs << w;
        else if (insideComposite(*w))
            continue;
        else if (qobject_cast<QAbstractButton*>(w))
            buttons << w;
        else if (auto* v = qobject_cast<QAbstractItemView*>(w);
                 v && v->model() && v->model()->rowCount() > 0 && v->model()->columnCount() > 0)
            views << w;
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
            edits << w;
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && !p->isReadOnly())
            edits << w;
        else if (auto* t = qobject_cast<QTextEdit*>(w); t && !t->isReadOnly())
            edits << w;
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->count() > 0)
            combos << w;
    }
    // Gives 0 to n - 1, so n must be at least 1; the lists are checked for content before they are
    // drawn from. The distribution's results can differ between standard libraries, so a seed is
    // tied to the library, while a log is not.
    const auto pick = [this](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random_));
    };
    struct Choice {
        int weight;
        const QList<QWidget*>* from;
        const char* kind;
    };
    // A marker compared by address: the entry that points to it can be chosen although its list is
    // empty, because a key needs no control.
    const QList<QWidget*> none;
    // The weights add up to 100, so they are percentages when every kind has a control. Otherwise
    // the missing kinds drop out: with buttons alone the total is 45, and a click comes in 30 of
    // 45 draws.
    const Choice choices[] = {{30, &buttons, "click"}, {8, &tabs, "tab"},  {17, &views, "cell"},
                              {24, &edits, "type"},    {15, &none, "key"}, {6, &combos, "combo"}};
    int total = 0;
    for (const Choice& c : choices)
        if (c.from == &none || !c.from->isEmpty())
            total += c.weight;
    // The total is at least 15, the weight of the key. With buttons and views the total is 62: a
    // roll of 40 is past the 30 of the buttons, leaving 10, which is under the 17 of the views and
    // gives "cell".
    int roll = int(pick(total));
    const Choice* chosen = &choices[4];
    for (const Choice& c : choices) {
        if (c.from != &none && c.from->isEmpty())
            continue;
        if (roll < c.weight) {
            chosen = &c;
            break;
        }
        roll -= c.weight;
    }
    const QString kind = QString::fromLatin1(chosen->kind);
    if (kind == u"key") {
        // The path of the focused control is logged as a fallback: perform() sends the key to
        // whatever has the focus then, and uses this path when nothing in the window has it.
        QWidget* f = focusIn(front);
        return Line{kind, f ? pathOf(*f, front) : QString(), keys().at(pick(keys().size()))};
    }
    QWidget* w = chosen->from->at(pick(chosen->from->size()));
    const QString path = pathOf(*w, front);
    if (kind == u"tab")
        return Line{kind, path, QString::number(pick(static_cast<QTabBar*>(w)->count()))};
    if (kind == u"combo")
        return Line{kind, path, QString::number(pick(static_cast<QComboBox*>(w)->count()))};
    if (kind == u"cell") {
        const QAbstractItemModel* m = static_cast<QAbstractItemView*>(w)->model();
        // Limited to the first 40 rows, so a long list does not send nearly every click far down.
        // One draw in four becomes a double click.
        const qsizetype rows = std::min<qsizetype>(m->rowCount(), 40);
        return Line{pick(4) == 0 ? QStringLiteral("dcell") : kind, path,
                    QStringLiteral("%1,%2").arg(pick(rows)).arg(pick(m->columnCount()))};
    }
    if (kind == u"type") {
        // One time in three a second text is joined on, which gives mixtures such as "12,5a" that
        // no single item holds.
        QString text = texts().at(pick(texts().size()));
        if (pick(3) == 0)
            text += texts().at(pick(texts().size()));
        return Line{kind, path, text};
    }
    return Line{kind, path, {}};
}

void Monkey::perform(QWidget& front, const Line& e)
{
    // Counted before the target is looked up, so an event whose control has gone still uses up the
    // budget and the run comes to an end.
    ++findings_.events;
    QElapsedTimer timer;
    timer.start();
    // The focus follows the active window, and focusIn() would find nothing to type into while
    // another window is active.
    if (!front.isActiveWindow()) {
        front.activateWindow();
        QApplication::setActiveWindow(&front);
    }
    QWidget* w = resolve(front, e.target);
    // A key goes on without its control because it is sent to the focus. The other kinds have
    // nowhere to land, and in a replay that is noted, since the log was made when the control
    // existed.
    if (!w && e.kind != u"key") {
        if (replaying())
            note(QStringLiteral("replay: %1 has no %2 (%3)").arg(front.objectName(), e.target, e.text()));
        return;
    }
    try {
        if (e.kind == u"click") {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        } else if (e.kind == u"tab") {
            // The index is checked again because a replayed log may name a tab that the bar does
            // not have now.
            auto* bar = qobject_cast<QTabBar*>(w);
            if (bar && e.arg.toInt() < bar->count())
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(e.arg.toInt()).center());
        } else if (e.kind == u"cell" || e.kind == u"dcell") {
            auto* view = qobject_cast<QAbstractItemView*>(w);
            const QModelIndex index = view && view->model() ? view->model()->index(e.arg.section(u',', 0, 0).toInt(),
                                                                                   e.arg.section(u',', 1, 1).toInt())
                                                            : QModelIndex();
            if (index.isValid()) {
                // Scrolling comes first because the cell's rectangle depends on the scroll
                // position. That rectangle is in the viewport's coordinates, so the click goes to
                // the viewport and not to the view.
                view->scrollTo(index);
                const QPoint at = view->visualRect(index).center();
                if (e.kind == u"dcell")
                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
                else
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            }
        } else if (e.kind == u"type") {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            for (qsizetype i = 0; i < e.arg.size(); ++i) {
                // Asked again for each character, because a typed tab or a shortcut may move the
                // focus or close the window. The rest of the text is dropped once the window has
                // lost the focus.
                QWidget* to = focusIn(front);
                if (!to)
                    break;
                // A character beyond the first plane comes in one key event, as a keyboard gives it.
                const qsizetype n = e.arg.at(i).isHighSurrogate() && i + 1 < e.arg.size() ? 2 : 1;
                typeChar(to, e.arg.mid(i, n));
                i += n - 1;
            }
        } else if (e.kind == u"key") {
            // The focused control comes first, then the one the log names, then the window itself,
            // so the key is sent even when nothing has the focus.
            QWidget* to = focusIn(front);
            if (!to)
                to = w ? w : &front;
            const QKeyCombination k = QKeySequence::fromString(e.arg, QKeySequence::PortableText)[0];
            QTest::keyClick(to, k.key(), k.keyboardModifiers());
        } else if (e.kind == u"combo") {
            auto* combo = qobject_cast<QComboBox*>(w);
            const int target = e.arg.toInt();
            if (combo && target < combo->count()) {
                QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
                // If the click opened the list, the arrows go to the list and Return takes the
                // row. If it did not, they go to the combo box, where they move its current item
                // directly.
                QWidget* keysTo = combo;
                if (combo->view() && combo->view()->isVisible())
                    keysTo = combo->view();
                // At most one of the two loops below runs: from row 1 to row 4 is three times
                // Down, from 4 to 1 three times Up. No current row, -1, counts as row 0.
                const int from = std::max(
                    combo->view() && keysTo != combo ? combo->view()->currentIndex().row() : combo->currentIndex(), 0);
                for (int i = from; i < target; ++i)
                    QTest::keyClick(keysTo, Qt::Key_Down);
                for (int i = from; i > target; --i)
                    QTest::keyClick(keysTo, Qt::Key_Up);
                if (keysTo != combo && keysTo->isVisible())
                    QTest::keyClick(keysTo, Qt::Key_Return);
            }
        }
    } catch (const std::exception& x) {
        note(QStringLiteral("an error escaped the error window (%1): %2").arg(e.text(), QString::fromUtf8(x.what())));
    } catch (...) {
        note(QStringLiteral("an unknown exception escaped the error window (%1)").arg(e.text()));
    }
    settle(depth_);
    // The time includes settling and the whole life of any dialog the event opened, as those are
    // driven inside the call. On a tie the earlier event stays the slowest.
    const qint64 ms = timer.elapsed();
    if (ms > findings_.slowestMs) {
        findings_.slowestMs = ms;
        findings_.slowest = e.text();
    }
    if (ms > kFrozenMs)
        note(QStringLiteral("an event took %1 s: %2").arg(ms / 1000.0).arg(e.text()));
}

void Monkey::drive(QWidget& front, int limit)
{
    // An event may delete the window it was sent to; the guarded pointer then turns null and ends
    // the loop. A negative limit means no limit on the number of events.
    QPointer<QWidget> alive(&front);
    for (int n = 0; alive && alive->isVisible() && (limit < 0 || n < limit); ++n) {
        const std::optional<Line> e = nextEvent(*alive);
        if (!e)
            break;
        // Written before it is performed, so that the lines of the dialogs it opens come after it.
        // A replay meets them in the same order.
        write(*e);
        perform(*alive, *e);
    }
}

int Monkey::modal(QDialog& dialog)
{
    ++findings_.dialogs;
    // Runs inside the event that opened the dialog. Each dialog's lines come in a fixed order:
    // "modal", then "shows" for the error window, then its events with whatever they open, then
    // "close". Changing the order here would break the replay of existing logs.
    const QString cls = QString::fromLatin1(dialog.metaObject()->className());
    if (replaying() && !replayed(QStringLiteral("modal"))) {
        note(QStringLiteral("replay: the log has no modal run of %1 here").arg(cls));
        diverged_ = true;
        return QDialog::Rejected;
    }
    if (!replaying())
        write({QStringLiteral("modal"), cls, QStringLiteral("begin")});
    if (cls == u"TF_Erro") {
        const auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        // The first line, cut to 200 characters, is what gets logged and compared, so a change
        // further down in the error text does not fail a replay.
        const QString shown = memo ? memo->toPlainText().section(u'\n', 0, 0).left(200) : QString();
        if (shown.trimmed().isEmpty())
            note(QStringLiteral("the error window shows no text"));
        std::printf("monkey: the error window: %s\n", qPrintable(shown));
        // What a log says the window showed must be shown again when it replays: a refusal replaced by
        // another one on the way is a change.
        if (!replaying())
            write({QStringLiteral("shows"), cls, shown});
        else if (const std::optional<Line> logged = replayed(QStringLiteral("shows")); logged && logged->arg != shown)
            note(QStringLiteral("replay: the error window shows \"%1\", the log \"%2\"").arg(shown, logged->arg));
    }
    // Qt's own dialogs (printing, files) would reach the machine: closed unanswered.
    const bool ours = !cls.startsWith(u'Q') || cls.contains(QStringLiteral("::"));
    // A form opened from the screen is at depth 1, so forms down to depth 3 are driven and one at
    // depth 4 gets no events. The depth also keeps settle() from deleting objects that a running
    // form still uses.
    ++depth_;
    // A random run gives the form 0 to 8 events. A replay sets no limit, because the "close" line
    // marks the end.
    if (ours && depth_ <= kMaxDepth)
        drive(dialog, replaying() ? -1 : int(std::uniform_int_distribution<int>(0, 8)(random_)));
    --depth_;
    int result = QDialog::Rejected;
    if (replaying()) {
        const std::optional<Line> close = replayed(QStringLiteral("close"));
        if (!close) {
            note(QStringLiteral("replay: the log does not close %1 here").arg(cls));
            diverged_ = true;
        } else {
            result = close->arg.toInt();
        }
    } else {
        static const int results[] = {QDialog::Rejected, QDialog::Accepted, int(Answer::Cancel)};
        result = ours ? results[std::uniform_int_distribution<int>(0, 2)(random_)] : int(QDialog::Rejected);
        write({QStringLiteral("close"), cls, QString::number(result)});
    }
    // A form that asks before it closes stays when the answer keeps it: asked again, as a user would, and
    // then put away unclosed, as the dialog service does with a form that refuses.
    QPointer<QDialog> form(&dialog);
    // Tried up to three times with the same result, stopping as soon as the form is hidden or
    // deleted. The result returned below is the one drawn, even when the form refused it and was
    // merely hidden.
    for (int attempt = 0; form && form->isVisible() && attempt < 3; ++attempt)
        form->done(result);
    if (form && form->isVisible())
        form->hide();
    return result;
}

// Returns true when the caller should open the screen again and call this once more, false when
// the run is over. The clock starts at the first call alone, so the seconds cover all the openings
// together.
bool Monkey::run(QWidget& screen)
{
    DialogScript script([this](const QString& message) { note(QStringLiteral("dialog service: %1").arg(message)); });
    DialogScript::Responder responder;
    responder.message = [this](const ShownDialog& box, const QList<Answer>& buttons) {
        ++findings_.dialogs;
        if (box.text.trimmed().isEmpty())
            note(QStringLiteral("a message box with no text (caption \"%1\")").arg(box.caption));
        // By the answers' values (Ok 1, Cancel 2, Yes 6, No 7).
        static const QStringList names = list({u"None", u"Ok", u"Cancel", u"", u"", u"", u"Yes", u"No"});
        // The position in the list is the answer's value, so the empty names keep Yes at 6 and No
        // at 7. An answer with a value above 7 would need its name added.
        if (replaying()) {
            const std::optional<Line> a = replayed(QStringLiteral("answer"));
            const int i = a ? int(names.indexOf(a->arg)) : -1;
            // A name that is unknown or not among this box's buttons ends the replay. The box
            // still has to be answered, so the last button is returned.
            if (i < 0 || !buttons.contains(Answer(i))) {
                note(QStringLiteral("replay: the log has no answer to \"%1\" here").arg(box.text));
                diverged_ = true;
                return buttons.last();
            }
            return Answer(i);
        }
        const Answer a = buttons.at(std::uniform_int_distribution<qsizetype>(0, buttons.size() - 1)(random_));
        write({QStringLiteral("answer"), box.text.left(120), names.at(int(a))});
        return a;
    };
    responder.input = [this](const ShownDialog& box) -> std::optional<QString> {
        ++findings_.dialogs;
        if (replaying()) {
            const std::optional<Line> a = replayed(QStringLiteral("input"));
            if (!a) {
                note(QStringLiteral("replay: the log has no input for \"%1\" here").arg(box.text));
                diverged_ = true;
                return std::nullopt;
            }
            // The first character is the "=" mark: "=42" gives "42" and "=" alone gives an empty
            // text. A value therefore cannot be mistaken for the cancel word, which starts with a
            // backslash.
            return a->arg == u"\\cancel" ? std::nullopt : std::optional<QString>(a->arg.mid(1));
        }
        std::optional<QString> value;
        // One time in four the input is cancelled.
        if (std::uniform_int_distribution<int>(0, 3)(random_) != 0)
            value = texts().at(std::uniform_int_distribution<qsizetype>(0, texts().size() - 1)(random_));
        // "=" before a value, so that an empty value and a cancel differ.
        write({QStringLiteral("input"), box.text.left(120), value ? u'=' + *value : QStringLiteral("\\cancel")});
        return value;
    };
    responder.files = [this](const ShownDialog& dialog) -> QStringList {
        ++findings_.dialogs;
        if (replaying()) {
            const std::optional<Line> a = replayed(QStringLiteral("files"));
            if (!a)
                diverged_ = true;
            return a && !a->arg.isEmpty() ? a->arg.split(u'|') : QStringList();
        }
        QStringList chosen;
        // Half the time nothing is chosen, which stands for a cancelled dialog and is logged as an
        // empty field.
        if (std::uniform_int_distribution<int>(0, 1)(random_) == 1) {
            // A file of the run's own folder: one that exists for an open, a new one for a save.
            const QString path = QDir(scratch_).filePath(QStringLiteral("monkey-%1.txt").arg(++files_));
            // The counter gives each path a new number. A file to be opened is created with one of
            // the texts as its content; a file to be saved is just named, and a folder dialog gets
            // the run's own folder.
            if (dialog.type != platform::ui::DialogType::SaveFile && dialog.type != platform::ui::DialogType::Folder) {
                QFile f(path);
                const qsizetype text = std::uniform_int_distribution<qsizetype>(0, texts().size() - 1)(random_);
                if (f.open(QIODevice::WriteOnly))
                    f.write(texts().at(text).toUtf8());
            }
            chosen << (dialog.type == platform::ui::DialogType::Folder ? scratch_ : path);
        }
        write({QStringLiteral("files"), dialog.caption.left(120), chosen.join(u'|')});
        return chosen;
    };
    responder.modal = [this](QDialog& dialog) { return modal(dialog); };
    script.otherwise(std::move(responder));
    // The time runs from the first event: the way to the screen is not the screen's.
    if (!clock_.isValid())
        clock_.start();

    // The screen may delete itself when one of its buttons closes it, so its state is read through
    // a guarded pointer after the driving.
    QPointer<QWidget> alive(&screen);
    drive(screen, -1);
    if (replaying()) {
        // Asking for "reopen" also moves past trailing blank and "#" lines, so finished() sees the
        // true end of the log. A line still left after that is one that nothing asked for, and the
        // replay has diverged.
        if (replayed(QStringLiteral("reopen")))
            return true;
        if (!finished()) {
            note(QStringLiteral("replay: line %1 came when no dialog asked for it: %2")
                     .arg(at_ + 1)
                     .arg(replay_->at(at_)));
            diverged_ = true;
        }
        return false;
    }
    // The screen was closed by its own events while budget remains. The "reopen" line makes a
    // replay return true at the same point. After 100 openings the run ends, so a screen that
    // closes at once cannot go on without end.
    if ((!alive || !alive->isVisible()) && budgetLeft()) {
        if (++reopened_ > kMaxReopen)
            return false;
        write({QStringLiteral("reopen"), {}, {}});
        return true;
    }
    return false;
}

} // namespace monkey
