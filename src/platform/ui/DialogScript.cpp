/*
 * Answers dialogs from a queue of prepared steps instead of letting them block. The chained
 * setters append steps; the take functions record the dialog, let next() pull the front step and
 * turn it into a return value, or fall back to a cancelling or harmless one. Scripts nest through
 * previous_ and one static pointer, so they must be destroyed in the reverse order of their
 * creation. A step of the wrong kind stays at the front of the queue, where it goes on blocking
 * until a dialog of its kind comes or the script ends.
 */
#include "platform/ui/DialogScript.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QtGlobal>

namespace platform::ui {

namespace {
// Returned by reference, so that scripts and Asides can both read and replace the one pointer of
// the process.
DialogScript*& active()
{
    static DialogScript* script = nullptr;
    return script;
}

QString typeName(DialogType type)
{
    switch (type) {
    case DialogType::Message: return QStringLiteral("message box");
    case DialogType::Input: return QStringLiteral("input box");
    case DialogType::OpenFile: return QStringLiteral("open dialog");
    case DialogType::OpenFiles: return QStringLiteral("open dialog of several files");
    case DialogType::SaveFile: return QStringLiteral("save dialog");
    case DialogType::Folder: return QStringLiteral("folder dialog");
    case DialogType::Modal: return QStringLiteral("modal form");
    }
    return {};
}

// These four kinds all answer with paths, so next() lets a step for one serve another:
// file("/tmp/a") also answers a save or folder dialog.
bool isFileType(DialogType type)
{
    return type == DialogType::OpenFile || type == DialogType::OpenFiles || type == DialogType::SaveFile
           || type == DialogType::Folder;
}

// The order counts: takeAnswer() falls back to the first entry when there is neither Cancel nor
// No.
QList<Answer> buttonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {Answer::Ok};
    case MsgButtons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case MsgButtons::YesNo: return {Answer::Yes, Answer::No};
    case MsgButtons::Yes: return {Answer::Yes};
    case MsgButtons::YesNoCancel: break;
    }
    return {Answer::Yes, Answer::No, Answer::Cancel};
}

// What a shown form says: its visible labels' and memos' texts, in the order of its controls.
QString contentOf(const QDialog& form)
{
    QStringList lines;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        // Asks whether the widget would show along with the form, so a label on a hidden page or
        // panel is left out even though it is a child.
        if (!w->isVisibleTo(&form))
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            text = label->text();
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
            text = memo->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(w))
            text = rich->toPlainText();
        text = text.trimmed();
        if (!text.isEmpty())
            lines << text;
    }
    return lines.join(u'\n');
}
} // namespace

DialogScript::DialogScript(Failure failure) : failure_(std::move(failure)), previous_(active()) { active() = this; }

DialogScript::~DialogScript()
{
    // The former script is back in force before leftovers are reported, so a dialog opened by the
    // failure callback does not reach this dying one.
    active() = previous_;
    for (const Step& step : steps_)
        fail(QStringLiteral("Scripted answer for a %1 was never used").arg(typeName(step.type)));
}

DialogScript* DialogScript::current() { return active(); }

DialogScript::Aside::Aside() : kept_(active()) { active() = nullptr; }

DialogScript::Aside::~Aside() { active() = kept_; }

void DialogScript::fail(const QString& message)
{
    if (failure_)
        failure_(message);
    else
        qFatal("%s", qPrintable(message));
}

DialogScript& DialogScript::answer(Answer answer)
{
    steps_.push_back({DialogType::Message, answer, std::nullopt, {}, 0, {}});
    return *this;
}

// An empty string is an accepted empty entry, unlike nullopt, which cancels.
DialogScript& DialogScript::input(std::optional<QString> value)
{
    steps_.push_back({DialogType::Input, Answer::None, std::move(value), {}, 0, {}});
    return *this;
}

DialogScript& DialogScript::file(const QString& path)
{
    steps_.push_back({DialogType::OpenFile, Answer::None, path, {}, 0, {}});
    return *this;
}

// The paths go into values, where file() uses value; takeFile() and takeFiles() look at the step's
// type to know which one to read.
DialogScript& DialogScript::files(const QStringList& paths)
{
    steps_.push_back({DialogType::OpenFiles, Answer::None, std::nullopt, {}, 0, paths});
    return *this;
}

DialogScript& DialogScript::modal(int result)
{
    steps_.push_back({DialogType::Modal, Answer::None, std::nullopt, {}, result, {}});
    return *this;
}

// When a run is given its return value counts, and the step's own result, 0 here, is used only if
// the function is empty.
DialogScript& DialogScript::modal(ModalRun run)
{
    steps_.push_back({DialogType::Modal, Answer::None, std::nullopt, std::move(run), 0, {}});
    return *this;
}

DialogScript& DialogScript::otherwise(Responder responder)
{
    responder_ = std::move(responder);
    return *this;
}

DialogScript& DialogScript::witness(Witness witness)
{
    witness_ = std::move(witness);
    return *this;
}

// The static empty record keeps the reference valid before the first dialog. A reference to a real
// record lasts only until the next dialog is recorded, as appending may move the list.
const ShownDialog& DialogScript::last() const
{
    static const ShownDialog none;
    return shown_.isEmpty() ? none : shown_.last();
}

// The front step is taken if its kind fits. The responder is asked only once the queue is empty,
// so it does not step in for a mismatch: with an input step waiting, a message box is reported and
// the input step stays for the next input box.
std::optional<DialogScript::Step> DialogScript::next(DialogType type, const ShownDialog& shown, bool report)
{
    const bool matches =
        !steps_.empty() && (steps_.front().type == type || (isFileType(type) && isFileType(steps_.front().type)));
    if (steps_.empty()) {
        Step step{type, Answer::None, std::nullopt, {}, 0, {}};
        if (type == DialogType::Message && responder_.message) {
            step.answer = responder_.message(shown, buttonsOf(shown.buttons));
            return step;
        }
        if (type == DialogType::Input && responder_.input) {
            step.value = responder_.input(shown);
            return step;
        }
        if (isFileType(type) && responder_.files) {
            // Marked as several files whatever the dialog was, so that takeFile() reads the first
            // entry of values.
            step.type = DialogType::OpenFiles;
            step.values = responder_.files(shown);
            return step;
        }
        if (type == DialogType::Modal && responder_.modal) {
            step.run = responder_.modal;
            return step;
        }
    }
    // Also true for an empty queue whose responder has no part for this kind of dialog.
    if (!matches) {
        if (report)
            fail(unexpected(type, shown));
        return std::nullopt;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

QString DialogScript::unexpected(DialogType type, const ShownDialog& shown) const
{
    // All texts go into one arg() call, so a "%1" inside a dialog's own text is not taken for a
    // place marker.
    return QStringLiteral("Unexpected %1 \"%2\" (caption \"%3\")%4%5")
        .arg(typeName(type), shown.text, shown.caption,
             steps_.empty() ? QString()
                            : QStringLiteral(", the script waits for a %1").arg(typeName(steps_.front().type)),
             shown.content.isEmpty() ? QString() : QStringLiteral(", showing \"%1\"").arg(shown.content));
}

Answer DialogScript::takeAnswer(ShownDialog shown)
{
    shown_.append(shown);
    const QList<Answer> allowed = buttonsOf(shown.buttons);
    // Yes/No/Cancel gives Cancel, Yes/No gives No, and a lone Ok or Yes gives that button.
    const Answer safe = allowed.contains(Answer::Cancel) ? Answer::Cancel
                        : allowed.contains(Answer::No)   ? Answer::No
                                                         : allowed.first();
    const auto step = next(DialogType::Message, shown);
    if (!step)
        return safe;
    // Checks the responder's answers as well; a scripted step that fails here is already used up.
    if (!allowed.contains(step->answer)) {
        fail(QStringLiteral("Scripted answer %1 is not a button of the message box \"%2\"")
                 .arg(int(step->answer))
                 .arg(shown.text));
        return safe;
    }
    // Also told of the responder's answers, but not of the fallback choices returned above.
    if (witness_)
        witness_(shown, step->answer);
    return step->answer;
}

std::optional<QString> DialogScript::takeInput(ShownDialog shown)
{
    shown_.append(shown);
    const auto step = next(DialogType::Input, shown);
    // No step and a scripted cancel look the same to the caller.
    return step ? step->value : std::nullopt;
}

QString DialogScript::takeFile(ShownDialog shown)
{
    shown_.append(shown);
    const auto step = next(shown.type, shown);
    // An empty list yields an empty string, which means cancelled.
    if (step && step->type == DialogType::OpenFiles)
        return step->values.value(0);
    return step && step->value ? *step->value : QString();
}

// A step for one file answers with that file alone; a step for several gives its first to a one-file dialog.
QStringList DialogScript::takeFiles(ShownDialog shown)
{
    shown_.append(shown);
    const auto step = next(shown.type, shown);
    if (!step)
        return {};
    if (step->type == DialogType::OpenFiles)
        return step->values;
    // An empty path becomes an empty list rather than a list holding one empty path.
    return step->value && !step->value->isEmpty() ? QStringList{*step->value} : QStringList();
}

int DialogScript::takeModal(QDialog& dialog)
{
    ShownDialog shown;
    shown.type = DialogType::Modal;
    shown.text = QString::fromLatin1(dialog.metaObject()->className());
    shown.caption = dialog.windowTitle();
    shown.hasOwner = dialog.parentWidget() != nullptr;
    // The position is kept because dialogs opened by the form append records of their own, so this
    // one may no longer be the last.
    const qsizetype at = shown_.size();
    shown_.append(shown);
    // Taken before the form shows: what it asks as it opens takes the answers after its own.
    const auto step = next(DialogType::Modal, shown, false);

    // Shown without a modal loop, so that the form's show and activation handlers run as in a real run.
    QPointer<QWidget> previous = QApplication::activeWindow();
    // The form may delete itself while events run or in the step's function; after each such point
    // it is reached only through this pointer.
    QPointer<QDialog> form(&dialog);
    // Clears the result of an earlier run of the same dialog, since result() is read at the end.
    dialog.setResult(0);
    dialog.show();
    QCoreApplication::processEvents();
    if (form)
        shown_[at].content = contentOf(dialog);
    // Reported only now, so that the message can include the form's content.
    if (!step)
        fail(unexpected(DialogType::Modal, shown_[at]));

    int result = QDialog::Rejected;
    if (step)
        result = step->run ? step->run(dialog) : step->result;
    // A form that the step's function already closed, by pressing its button for instance, is left
    // alone.
    if (form && form->isVisible()) {
        form->done(result);
        // A form can override done() and stay open; it is then hidden so that the run can still
        // end.
        if (form->isVisible()) {
            fail(QStringLiteral("Modal form %1 refused to close").arg(shown.text));
            form->hide();
        }
    }
    // The form's own result wins over the step's: if the function pressed OK and returned 0, the
    // caller gets Accepted. A form that is gone leaves the step's value.
    if (form)
        result = form->result();
    // Back to the window that opened the dialog, which gets its activation again.
    if (previous && previous != form) {
        previous->activateWindow();
        QCoreApplication::processEvents();
    }
    return result;
}

} // namespace platform::ui
