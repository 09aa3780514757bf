#include "platform/ui/Form.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include <QCloseEvent>
#include <QPointer>
#include <QShowEvent>

namespace platform::ui {

Form::Form(QWidget* owner, Qt::WindowFlags flags) : QDialog(owner, flags) {}

int Form::showModal() { return runModal(this); }

void Form::postClose()
{
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

bool Form::mayClose()
{
    bool allowed = false;
    // An error in the close query keeps the form open, as a refusal does.
    guard([&] { allowed = onCloseQuery(); }, this);
    return allowed;
}

void Form::done(int result)
{
    if (closing_ || !isVisible()) {
        QDialog::done(result);
        return;
    }
    if (!mayClose())
        return;
    closing_ = true;
    QPointer<Form> self(this);
    guard([&] { onClose(); }, this);
    if (!self)
        return;
    QDialog::done(result);
    closing_ = false;
}

bool Form::event(QEvent* event)
{
    // The error window of a failed activation hands the activation back when it closes: handling that one
    // again would raise the same error for ever.
    if (event->type() == QEvent::WindowActivate && !activating_) {
        QPointer<Form> self(this);
        activating_ = true;
        const bool first = !activatedOnce_;
        activatedOnce_ = true;
        if (first)
            guard([&] { onFirstActivation(); }, this);
        if (self)
            guard([&] { onActivation(); }, this);
        if (!self)
            return true;
        activating_ = false;
    }
    return QDialog::event(event);
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guard([&] { onShow(); }, this);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    if (!mayClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
    QPointer<Form> self(this);
    guard([&] { onClose(); }, this);
    if (!self)
        return;
    // Closing the window gives the modal result Cancel, as in the original.
    QDialog::done(int(Answer::Cancel));
    closing_ = false;
    event->accept();
}

void Form::reject() { done(int(Answer::Cancel)); }

} // namespace platform::ui
