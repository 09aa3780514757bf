/*
 * Keeps a number as the text of a line edit, filters the keys typed into it and paints a formatted
 * copy while the focus is elsewhere. The text is the only store: Value() parses it at each read
 * and setValue() rewrites it through fixedText(). keyPressEvent() reduces a key to one character
 * and KeyPress() decides its fate. Gaining focus normalises the text, and losing it checks the
 * range and may pull the focus back.
 */
#include "base/TNumEdit.h"

#include "platform/data/FormatFloat.h"
#include "platform/ui/HandlerGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {

QChar decimalSeparator() { return platform::data::formatSettings().decimalSeparator; }

constexpr char16_t kBackspace = 8;
constexpr char16_t kCtrlC = 3;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlX = 24;

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) { QLineEdit::setAlignment(FAlignment); }

double TNumEdit::Value() const
{
    const QString t = text();
    // Without this, the digits of a name such as "Edit1" would be read as a value.
    if (!objectName().isEmpty() && t == objectName())
        return 0;
    const QChar sep = decimalSeparator();
    // The leading zero keeps the string a number when the text has no digits. With a decimal
    // comma, "-1.234,5" becomes "01234,5" and then -1234.5: signs, thousands points and further
    // separators are dropped.
    QString s = QStringLiteral("0");
    bool haveSep = false;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9')
            s += c;
        else if (c == sep && !haveSep) {
            s += c;
            haveSep = true;
        }
    }
    if (s.endsWith(sep))
        s += u'0';
    double v = platform::data::parseFloat(s);
    // A lone "-" leaves s at "0" and so stays plain zero.
    if (s != QLatin1String("0") && t.startsWith(u'-'))
        v = -v;
    return v;
}

QString TNumEdit::fixedText(double value, bool separators) const
{
    QString mask = separators ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (FDecimals > 0)
        mask += u'.' + QString(FDecimals, u'0');
    return platform::data::formatFloat(mask, value);
}

void TNumEdit::setValue(double value)
{
    setText(fixedText(value, false));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double v = Value();
    // fixedText() builds a run of this many zeros, so it cannot be negative; 0 also makes
    // KeyPress() refuse the separator.
    FDecimals = qBound(0, decimals, 255);
    setValue(v);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    FAlignment = alignment;
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
}

void TNumEdit::setShowSeparator(bool on)
{
    FShowSeparator = on;
    update();
}

QString TNumEdit::shownText() const
{
    if (hasFocus())
        return text();
    return fixedText(Value(), FShowSeparator);
}

bool TNumEdit::allSelected() const { return hasSelectedText() && selectedText() == text(); }

bool TNumEdit::inRange() const
{
    // Both limits at 0 mean no range. Setting only a maximum of 100 leaves the minimum at 0, so
    // negative values are then out of range.
    if (FMinValue == 0 && FMaxValue == 0)
        return true;
    const double v = Value();
    return FMinValue <= v && v <= FMaxValue;
}

// True lets the line edit carry out the key, which may have been rewritten; false means it was
// refused or already dealt with here.
bool TNumEdit::KeyPress(QChar& key)
{
    const QChar sep = decimalSeparator();
    if (key == u',' || key == u'.')
        key = sep;

    const char16_t k = key.unicode();
    const bool clipboard = k == kCtrlC || k == kCtrlV || k == kCtrlX;
    const bool accepted = key.isDigit() || key == u'-' || key == sep || k == kBackspace || clipboard;
    // Nothing may go in front of the sign: 5 typed at the start of "-12" would give "5-12".
    const bool beforeMinus = key != u'-' && cursorPosition() == 0 && !hasSelectedText() && Value() < 0;
    if (!accepted || beforeMinus || (key == sep && FDecimals == 0)) {
        platform::ui::beep();
        return false;
    }

    QString t = text();
    // The minus key flips the sign wherever the caret is, and a zero value stays as it is. The
    // caret is kept by its distance from the end: in "12,50" at position 2 it moves to 3 in
    // "-12,50". With everything selected, the minus replaces the text instead.
    if (key == u'-' && !allSelected()) {
        const int fromEnd = int(t.size()) - cursorPosition();
        const double v = Value();
        if (v > 0)
            t.prepend(u'-');
        else if (v < 0)
            t.remove(0, 1);
        setText(t);
        setCursorPosition(qMax(0, int(t.size()) - fromEnd));
        return false;
    }

    if (key == sep && !allSelected()) {
        const qsizetype at = t.indexOf(sep);
        if (at >= 0) {
            setCursorPosition(int(at) + 1);
            return false;
        }
        const int pos = cursorPosition();
        // The digits after a new separator become decimals, so the excess is cut first: with 2
        // decimals, a comma after the 1 of "12345" leaves "123" and gives "1,23".
        if (t.size() - pos > FDecimals) {
            setText(t.left(pos + FDecimals));
            setCursorPosition(pos);
        }
        return true;
    }

    // A further decimal replaces the last one, or is refused at the end. Backspace and the clipboard
    // keys always do their own work.
    const qsizetype at = t.indexOf(sep);
    const int pos = cursorPosition();
    if (!clipboard && k != kBackspace && at >= 0 && pos > at && !hasSelectedText() && t.size() - at - 1 >= FDecimals) {
        // 9 typed right after the comma of "12,34" cuts it to "12,3" and then gives "12,93".
        if (pos < t.size()) {
            t.chop(1);
            setText(t);
            setCursorPosition(pos);
        } else {
            platform::ui::beep();
            return false;
        }
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    QChar key;
    if (event->key() == Qt::Key_Backspace)
        key = QChar(kBackspace);
    else if (ctrl && event->key() == Qt::Key_C)
        key = QChar(kCtrlC);
    else if (ctrl && event->key() == Qt::Key_V)
        key = QChar(kCtrlV);
    else if (ctrl && event->key() == Qt::Key_X)
        key = QChar(kCtrlX);
    else if (typed.size() == 1 && typed[0].isPrint() && !ctrl)
        key = typed[0];
    else {
        QLineEdit::keyPressEvent(event); // navigation, Delete, Enter, ...
        return;
    }
    QChar filtered = key;
    if (!KeyPress(filtered)) {
        event->accept();
        return;
    }
    // A rewritten key, such as a point turned into a comma, cannot go through the event, which
    // still carries the character typed.
    if (filtered == key) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    insert(QString(filtered));
    event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    setText(fixedText(Value(), false));
    QLineEdit::focusInEvent(event);
    selectAll();
    // The mouse press that brought the focus arrives after this and would undo the selection;
    // mousePressEvent() selects again, for that one click.
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_)
        selectAll();
    selectOnClick_ = false;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    selectOnClick_ = false;
    // Switching to another window or opening a popup does not count as leaving, so the range is
    // not checked then.
    const bool leaving = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (!leaving || inRange()) {
        update();
        return;
    }
    if (OnOutOfRange)
        platform::ui::guard([&] { OnOutOfRange(this); }, this);
    else
        platform::ui::beep();
    // The exit does not complete: the control takes the focus back.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop, once the focus change under way is over; a control deleted
        // meanwhile gets no call.
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Only the painting differs, not the content: the screen may show "1.234,50" while text()
    // holds "1234,50".
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(area);
    p.drawText(area, int(FAlignment | Qt::AlignVCenter), shownText());
}
