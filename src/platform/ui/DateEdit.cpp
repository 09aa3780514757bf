/*
 * Line edits under a fixed day/month/year mask with a drop-down calendar, one standing alone and
 * one bound to a dataset field. Typing goes through the mask, while a day picked in the calendar
 * goes through the virtual dateChosen(), which sets the text in the plain edit and writes the
 * field in the bound one. The bound edit shows its field through load(), marks itself modified on
 * typing and stores the text in updateRecord(), which the link holds as a callback. The modified
 * flag tells the two directions apart: only typed text is written back.
 */
#include "platform/ui/DateEdit.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/i18n/ConversionTexts.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EditWidths.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/InputMask.h"
#include "platform/ui/ReadOnlyLook.h"
#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace platform::ui {

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    // The slashes belong to the mask and stay in text() when nothing is typed, so an empty date
    // reads "//" and emptiness is tested by looking for digits.
    setInputMask(QStringLiteral("99/99/9999;_"));
    dropDown_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    dropDown_->setObjectName(QStringLiteral("DropDown"));
    connect(dropDown_, &QAction::triggered, this, &DateEdit::showCalendar);
}

void DateEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // setReadOnly() is not virtual; this event is where the button can follow it.
    if (event->type() == QEvent::ReadOnlyChange)
        dropDown_->setEnabled(!isReadOnly());
}

void DateEdit::initStyleOption(QStyleOptionFrame* option) const
{
    QLineEdit::initStyleOption(option);
    readOnlyPanel(option, this);
}

QSize DateEdit::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), editWidthForShape(*this, QStringLiteral("00/00/0000"))));
    return hint;
}

QSize DateEdit::sizeHint() const { return {minimumSizeHint().width(), QLineEdit::sizeHint().height()}; }

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setGridVisible(true);
        calendar_->installEventFilter(this);
        const auto escolhe = [this](const QDate& d) {
            // Set before hide(), because the Hide event makes eventFilter() emit closeUp() with
            // this flag.
            dayChosen_ = true;
            guard([&] { dateChosen(d); }, this);
            calendar_->hide();
        };
        connect(calendar_, &QCalendarWidget::clicked, this, escolhe);
        connect(calendar_, &QCalendarWidget::activated, this, escolhe);
    }
    // Made once, shown in the language of the moment.
    calendar_->setLocale(QLocale());
    QDate shown;
    if (!isEmpty())
        shown = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
    // A half-typed or impossible date such as 31/02/2024 parses as invalid, and the calendar opens
    // at today instead of throwing as date() would.
    calendar_->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    // Cleared on each opening, or closing by Esc after an earlier pick would still report a chosen
    // day.
    dayChosen_ = false;
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(rect().bottomLeft()));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The Hide event covers a pick, Esc and a click outside alike, so closeUp() needs no other
    // source.
    if (watched == calendar_ && event->type() == QEvent::Hide)
        guard([&] { Q_EMIT closeUp(dayChosen_); }, this);
    return QLineEdit::eventFilter(watched, event);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    // Alt may come with other modifiers, but F4 must come alone, so Alt+F4 is left to the base
    // class.
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    // The base class goes first, as it places the cursor or selection itself and would undo the
    // move made below.
    QLineEdit::focusInEvent(event);
    if (maskIsBlank(*this))
        toFirstMaskPosition(*this);
}

void DateEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // A click puts the cursor under the mouse, in an empty date maybe past the year.
    if (event->button() == Qt::LeftButton && maskIsBlank(*this))
        toFirstMaskPosition(*this);
}

// One digit is enough to count as not empty: "1//" is a date in progress, and date() throws on it.
bool DateEdit::isEmpty() const
{
    static const QRegularExpression digit(QStringLiteral("\\d"));
    return !text().contains(digit);
}

QDate DateEdit::date() const
{
    if (isEmpty())
        return {};
    const QDate d = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw platform::data::DatabaseError(i18n::conversionError(i18n::ConversionText::InvalidDate, text()));
    return d;
}

void DateEdit::setDate(const QDate& date)
{
    const QString shown = date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // An empty date is compared through isEmpty(), since text() still holds the slashes and would
    // not equal the empty string.
    if (date.isValid() ? text() == shown : isEmpty())
        return; // unchanged: the cursor stays where the user is typing
    setText(shown);
}

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent), link_(new FieldLink(this))
{
    connect(link_, &FieldLink::dataChanged, this, &DBDateEdit::load);
    link_->updateRecord = [this] { updateRecord(); };
    // textEdited comes from the user's input only, not from setText(), so load() does not mark the
    // edit as modified.
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    load();
}

void DBDateEdit::setDataSource(platform::data::Dataset* dataset, const QString& fieldName)
{
    link_->setDataSource(dataset, fieldName);
}

void DBDateEdit::load()
{
    auto* f = link_->field();
    setDate(f && !f->isNull() ? f->asDate() : QDate());
    modified_ = false;
}

void DBDateEdit::updateRecord()
{
    if (!modified_)
        return;
    auto* f = link_->field();
    if (!f)
        return;
    // The date shown typed again is no change: the time of day the field holds stays.
    const QString shown = f->isNull() ? QString() : f->asDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (shown.isEmpty() ? isEmpty() : text() == shown) {
        modified_ = false;
        return;
    }
    if (!link_->edit())
        return;
    const QDate d = date(); // throws on an invalid date: the focus stays here
    if (d.isValid())
        f->setAsDate(d);
    else
        f->clear();
    // Reached only after the write, so a date that throws above leaves the edit pending.
    modified_ = false;
}

void DBDateEdit::dateChosen(const QDate& date)
{
    if (!link_->edit()) {
        if (!link_->canModify())
            beep();
        return;
    }
    if (auto* f = link_->field())
        f->setAsDate(date);
    // Shows what the field now holds and drops any half-typed text together with its modified
    // flag.
    load();
}

void DBDateEdit::keyPressEvent(QKeyEvent* event)
{
    // The first Esc takes back the typing and is used up here; a second one finds nothing modified
    // and goes to the base class.
    if (event->key() == Qt::Key_Escape && modified_) {
        load();
        return;
    }
    // Edit mode is asked for before the key reaches the text, so a refused key changes nothing on
    // screen.
    if (!isReadOnly() && keyChangesText(event)) {
        if (!link_->editForInput(this))
            return;
    }
    DateEdit::keyPressEvent(event);
}

} // namespace platform::ui
