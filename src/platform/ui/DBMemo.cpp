/*
 * Holds typed text in the memo until updateRecord() passes it to the field. Keys and pastes first
 * ask the link for edit mode; textChanged then sets modified_, which updateRecord() and Esc rely
 * on. loading_ marks text set by the code itself, so that it does not count as typing.
 */
#include "platform/ui/DBMemo.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ReadOnlyLook.h"
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>

namespace platform::ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(new FieldLink(this))
{
    connect(link_, &FieldLink::dataChanged, this, &DBMemo::load);
    link_->updateRecord = [this] { updateRecord(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_)
            return;
        modified_ = true;
        // With a limit of 5, "abcdef" becomes "abcde". setPlainText() sends the cursor to the
        // start, hence the move to the end.
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
            QString text = toPlainText().left(maxLength_);
            const QScopedValueRollback<bool> loading(loading_, true);
            setPlainText(text);
            moveCursor(QTextCursor::End);
        }
    });
    load();
}

void DBMemo::setDataSource(platform::data::Dataset* dataset, const QString& fieldName)
{
    link_->setDataSource(dataset, fieldName);
}

void DBMemo::load()
{
    const QScopedValueRollback<bool> loading(loading_, true);
    auto* f = link_->field();
    const QString shown = f ? f->asString() : QString();
    if (shown != toPlainText()) // a state change alone keeps the cursor where the user is typing
        setPlainText(shown);
    modified_ = false;
}

void DBMemo::updateRecord()
{
    if (!modified_)
        return;
    auto* f = link_->field();
    if (!f)
        return;
    if (toPlainText() == f->asString()) { // the text shown typed again is no change
        modified_ = false;
        return;
    }
    // A refused edit leaves modified_ set, so the text stays pending.
    if (!link_->edit())
        return;
    f->setAsString(toPlainText());
    modified_ = false;
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && modified_) {
        load();
        return;
    }
    // Enter adds a line here, but keyChangesText() does not count it, as its text is not
    // printable.
    const bool changes = keyChangesText(event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!isReadOnly() && changes && !link_->editForInput(this))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

// Pastes from the context menu and dropped text arrive here without a key press, so edit mode is
// asked for again.
void DBMemo::insertFromMimeData(const QMimeData* source)
{
    if (!isReadOnly() && link_->editForInput(this))
        QPlainTextEdit::insertFromMimeData(source);
}

void DBMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // setReadOnly() sends this event, so the look follows whoever makes the switch.
    if (event->type() == QEvent::ReadOnlyChange)
        readOnlyPage(this, isReadOnly());
}

} // namespace platform::ui
