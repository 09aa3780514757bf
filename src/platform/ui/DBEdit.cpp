#include "platform/ui/DBEdit.h"
#include "platform/data/Dataset.h"
#include "platform/ui/EditWidths.h"
#include "platform/ui/InputMask.h"
#include "platform/ui/ReadOnlyLook.h"
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QStyleOptionFrame>
#include <algorithm>

namespace platform::ui {

using platform::data::Field;

bool keyChangesText(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo)
        || event->matches(QKeySequence::Redo) || event->matches(QKeySequence::DeleteEndOfWord)
        || event->matches(QKeySequence::DeleteStartOfWord))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(new FieldLink(this))
{
    connect(link_, &FieldLink::dataChanged, this, &DBEdit::load);
    link_->updateRecord = [this] { updateRecord(); };
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        modified_ = true;
        applyCharCase(typed);
    });
    load();
}

void DBEdit::applyCharCase(const QString& typed)
{
    if (charCase_ == CharCase::Normal)
        return;
    const QString cased = charCase_ == CharCase::Upper ? typed.toUpper() : typed.toLower();
    if (cased == typed)
        return;
    const int cursor = cursorPosition();
    setText(cased);
    setCursorPosition(cursor);
}

void DBEdit::setDataSource(platform::data::Dataset* dataset, const QString& fieldName)
{
    link_->setDataSource(dataset, fieldName);
}

void DBEdit::applyFieldMask(const Field& field)
{
    if (field.editMask() == fieldMask_)
        return;
    fieldMask_ = field.editMask();
    setInputMask(inputMaskOf(fieldMask_));
}

QString DBEdit::typedValue() const
{
    if (inputMask().isEmpty())
        return text();
    if (maskIsBlank(*this))
        return {};
    return editMaskKeepsLiterals(fieldMask_) ? text() : maskInput(*this);
}

void DBEdit::load()
{
    Field* f = link_->field();
    if (f)
        applyFieldMask(*f);
    // setMaxLength() resets the text and its selection: only when it changes (a mask sets its own).
    if (f && inputMask().isEmpty() && f->dataType() == platform::data::FieldType::String && f->size() > 0
        && maxLength() != f->size())
        setMaxLength(f->size());
    const QString shown = !f ? QString() : hasFocus() ? f->asString() : f->displayText();
    if (shown != typedValue()) { // a state change alone keeps the cursor where the user is typing
        setText(shown);
        if (hasFocus() && maskIsBlank(*this))
            toFirstMaskPosition(*this);
    }
    modified_ = false;
}

void DBEdit::updateRecord()
{
    if (!modified_)
        return;
    Field* f = link_->field();
    if (!f)
        return;
    // The text shown for the field's value typed again is no change.
    const QString typed = typedValue();
    if (typed == f->asString() || (!f->isNull() && typed == f->displayText())) {
        modified_ = false;
        load();
        return;
    }
    if (!link_->edit())
        return;
    f->setAsString(typed);
    modified_ = false;
    load();
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && modified_) {
        load();
        selectAll();
        return;
    }
    if (!isReadOnly() && keyChangesText(event)) {
        if (!link_->editForInput(this))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!modified_)
        load();
    if (maskIsBlank(*this))
        toFirstMaskPosition(*this);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The focus rules already gave the text to the field; this shows the display text.
    if (!modified_)
        load();
}

void DBEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // A click puts the cursor under the mouse; in an empty mask that may be past every input position.
    if (event->button() == Qt::LeftButton && maskIsBlank(*this))
        toFirstMaskPosition(*this);
}

QSize DBEdit::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    if (inputMask().isEmpty())
        return hint;
    // The mask as shown, its blanks as digits: what the edit shows when it is full.
    QString full = displayText();
    const QString mask = inputMask();
    const QChar blank = mask.contains(u';') && !mask.endsWith(u';') ? mask.back() : QChar(u' ');
    full.replace(blank, u'0');
    hint.setWidth(std::max(hint.width(), editWidthForShape(*this, full)));
    return hint;
}

void DBEdit::initStyleOption(QStyleOptionFrame* option) const
{
    QLineEdit::initStyleOption(option);
    readOnlyPanel(option, this);
}

} // namespace platform::ui
