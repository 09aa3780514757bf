#pragma once
// The window every screen derives from (through the base forms). It gives the original's form events
// as virtual hooks, each run through the handler guard:
//   onShow             each time the form is shown
//   onFirstActivation  the first time the form becomes the active window
//   onActivation       every time it becomes active, also when a modal dialog it opened closes (not
//                      while its own activation handlers still run)
//   onCloseQuery       false keeps the form open (close(), Esc, done(), setModalResult())
//   onClose            the form closes
// When it is shown it is kept inside its screen (ScreenFit.h); a form that lets its body scroll gets its
// controls in a scroll area, under its top bar when it names one, when they need more room than the
// screen has; at each show such a window then grows to what its controls need, as far as the screen allows.
// Alt+letter runs the first control that has it (Accelerators.h).
// The modal result uses the original's values (Answer: Ok 1, Cancel 2, Yes 6, No 7).
#include "platform/ui/Dialogs.h"
#include <QDialog>

#include <exception>
#include <functional>

class QScrollArea;

namespace platform::ui {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* owner = nullptr, Qt::WindowFlags flags = {});
    ~Form() override;

    // ShowModal: runs through the dialog service, so tests script it.
    int showModal();
    int modalResult() const { return result(); }
    // Closes the form with this result, as the original's ModalResult := value (asks onCloseQuery).
    void setModalResult(int result);
    // The original's Close, for a handler that asks its own form to close (asks onCloseQuery; a form no
    // longer shown has nothing to close). Both end the handler when the close is refused: the close query's
    // error goes on to the handler's guard, a refusal or an abort (its message already shown) as Abort, so
    // that nothing after the close runs and the form stays as the user left it.
    void Close();
    // Frees the form once control is back in the event loop.
    void release() { deleteLater(); }
    // Closes the form right after the events already queued (a close posted to the form's own queue).
    void postClose();

    bool activatedOnce() const { return activatedOnce_; }

    // The bar at the form's top (the first item of its layout) that stays in view when the rest scrolls.
    void setTopBar(QWidget* bar) { topBar_ = bar; }
    // Whether the controls go into a scroll area on a screen too small for them (off by default: they move
    // to a widget of their own, which a form whose code walks its direct children must allow for).
    void setBodyScrolls(bool on) { bodyScrolls_ = on; }
    // The scroll area the form's controls went into on a small screen; null while they fit.
    QScrollArea* bodyScrollArea() const { return scroll_; }

    void done(int result) override;
    void reject() override; // Esc: the modal result Cancel

protected:
    virtual void onShow() {}
    virtual void onFirstActivation() {}
    virtual void onActivation() {}
    virtual bool onCloseQuery() { return true; }
    virtual void onClose() {}

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A close asked by a handler (Close, setModalResult): what the close check said, for the handler.
    struct CloseRequest {
        std::exception_ptr error;
        bool refused = false;
    };
    void closeAsked(const std::function<void()>& ask);
    bool mayClose();
    void fitToScreen();
    void putBodyInScrollArea();
    void growToBody();

    bool activatedOnce_ = false;
    bool activating_ = false;
    bool closing_ = false;
    QWidget* topBar_ = nullptr;
    bool bodyScrolls_ = false;
    QScrollArea* scroll_ = nullptr;
    CloseRequest* request_ = nullptr;
};

} // namespace platform::ui
