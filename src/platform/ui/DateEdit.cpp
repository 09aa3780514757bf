#include "platform/ui/DateEdit.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/HandlerGuard.h"
#include <QKeyEvent>
#include <QRegularExpression>
#include <stdexcept>

namespace platform::ui {

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

bool DateEdit::isEmpty() const
{
    return !text().contains(QRegularExpression(QStringLiteral("\\d")));
}

QDate DateEdit::date() const
{
    if (isEmpty())
        return {};
    const QDate d = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw std::runtime_error(QStringLiteral("'%1' não é uma data válida").arg(text()).toStdString());
    return d;
}

void DateEdit::setDate(const QDate& date)
{
    if (date.isValid() && !isEmpty() && text() == date.toString(QStringLiteral("dd/MM/yyyy")))
        return;  // unchanged: the cursor stays where the user is typing
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent), link_(new FieldLink(this))
{
    connect(link_, &FieldLink::dataChanged, this, &DBDateEdit::load);
    link_->updateRecord = [this] { updateRecord(); };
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
    if (!f || !link_->edit())
        return;
    const QDate d = date();  // throws on an invalid date: the focus stays here
    if (d.isValid())
        f->setAsDate(d);
    else
        f->clear();
    modified_ = false;
}

void DBDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && modified_) {
        load();
        return;
    }
    if (!isReadOnly() && keyChangesText(event)) {
        bool editing = false;
        if (!guard([&] { editing = link_->edit(); }, this) || !editing) {
            if (!link_->canModify())
                beep();
            return;
        }
    }
    DateEdit::keyPressEvent(event);
}

} // namespace platform::ui
