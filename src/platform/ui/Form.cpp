#include "platform/ui/Form.h"
#include "platform/Abort.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ScreenFit.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace platform::ui {

Form::Form(QWidget* owner, Qt::WindowFlags flags) : QDialog(owner, flags) { installAccelerators(); }

Form::~Form() { detachFocusRules(this); }

int Form::showModal() { return runModal(this); }

void Form::postClose()
{
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

bool Form::mayClose()
{
    bool allowed = false;
    if (CloseRequest* request = request_) {
        // A handler asked: the refusal is its to end.
        try {
            allowed = onCloseQuery();
        } catch (...) {
            request->error = std::current_exception();
        }
        request->refused = !allowed;
        return allowed;
    }
    // Asked by the window (its close button, Esc): an error in the close query keeps the form open, as a
    // refusal does.
    guard([&] { allowed = onCloseQuery(); }, this);
    return allowed;
}

void Form::closeAsked(const std::function<void()>& ask)
{
    CloseRequest request;
    CloseRequest* const outer = std::exchange(request_, &request);
    QPointer<Form> self(this);
    ask();
    if (self)
        request_ = outer;
    if (request.error)
        std::rethrow_exception(request.error);
    if (request.refused)
        throw platform::Abort();
}

void Form::Close()
{
    if (!isVisible())
        return;
    closeAsked([this] { close(); });
}

void Form::setModalResult(int result)
{
    closeAsked([this, result] { done(result); });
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
    if (event->spontaneous())
        return;
    fitToScreen();
    QPointer<Form> self(this);
    guard([&] { onShow(); }, this);
    // What the show handler laid out is kept on the screen too.
    if (self && isVisible())
        fitToScreen();
    // A form whose show put the cursor nowhere opens with it in its first field, so that what the user types
    // lands there (Qt would give it to the first control of the tab order: a button or a page control's tabs).
    if (self && isVisible() && !focusWidget())
        if (QWidget* first = firstInputControl(this))
            first->setFocus(Qt::OtherFocusReason);
}

void Form::fitToScreen()
{
    if (bodyScrolls_ && !scroll_ && layout()) {
        const QSize needs = layout()->totalMinimumSize();
        const QSize room = platform::ui::clientArea(*this).size();
        if (room.isValid() && (needs.height() > room.height() || needs.width() > room.width()))
            putBodyInScrollArea();
    }
    if (scroll_)
        growToBody();
    platform::ui::fitToScreen(*this);
}

// What the show handler brought out (a panel, a longer text) gets its room when the screen has it: the scroll
// bars are for what the screen cannot hold.
void Form::growToBody()
{
    layout()->activate();
    const QRect area = platform::ui::clientArea(*this);
    if (!area.isValid())
        return;
    const QWidget* body = scroll_->widget();
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    QSize wanted = body->minimumSizeHint().expandedTo(body->minimumSize()) + QSize(0, height() - scroll_->height());
    if (wanted.height() > area.height())
        wanted.rwidth() += bar;
    if (wanted.width() > area.width())
        wanted.rheight() += bar;
    const QSize grown = size().expandedTo(wanted).boundedTo(area.size());
    if (grown != size())
        resize(grown);
}

// The form's layout with its controls moves into the scroll area (the top bar stays above it), so that
// every control keeps its place and its size and the screen shows what its room allows.
void Form::putBodyInScrollArea()
{
    // Moving the controls takes the focus from the one that holds it; it gets it back once they are in place.
    const QPointer<QWidget> focused = focusWidget();
    QLayout* controls = layout();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("FormBody"));
    body->setLayout(controls); // takes the layout and its controls from the form
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (topBar_ && controls->indexOf(topBar_) == 0) {
        controls->removeWidget(topBar_);
        outer->addWidget(topBar_);
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("FormScrollArea"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // Tab goes from control to control, never to the area itself.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(body);
    outer->addWidget(scroll_, 1);
    // Shown now, not once the event loop runs: the show handler that follows focuses and reads its controls.
    scroll_->show();
    // The smallest size the controls' own layout set no longer holds: the scroll area's does.
    setMinimumSize(0, 0);
    outer->activate();
    // A control that takes the focus (a click, an accelerator, a refusal) is scrolled into view.
    connect(qApp, &QApplication::focusChanged, scroll_, [this, body](QWidget*, QWidget* now) {
        if (now && body->isAncestorOf(now))
            scroll_->ensureWidgetVisible(now);
    });
    if (focused && focused != this)
        focused->setFocus(Qt::OtherFocusReason);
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
