#pragma once
// What every base form shares: the original's creation and destruction handlers, run once each.
// FormCreate runs before the form is first shown or used (or at created()); FormDestroy runs when the
// form is released (deleteLater), while the descendant still exists; a form deleted directly runs
// only the bases' part of it. FormKeyPress sees the keys typed in the form's controls before they do
// (the form's key preview; Enter is taken first by the base's Enter rule).
#include "platform/ui/Form.h"

class QKeyEvent;

namespace base {

class ScreenForm : public platform::ui::Form {
    Q_OBJECT
public:
    explicit ScreenForm(QWidget* owner = nullptr, Qt::WindowFlags flags = {});
    ~ScreenForm() override;

    // Runs FormCreate now, once.
    void created();

    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormDestroy() {}
    // True consumes the key.
    virtual bool FormKeyPress(QKeyEvent* Key) { return false; }

protected:
    void onShow() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Set once FormDestroy ran; a base's destructor runs its own part of it otherwise.
    bool destroyed_ = false;

private:
    bool created_ = false;
};

} // namespace base
