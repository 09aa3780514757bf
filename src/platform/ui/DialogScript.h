#pragma once
// Scripted answers for the dialog service. While a script lives, no dialog blocks: each box, input,
// file dialog and modal run takes the next scripted answer in turn and is recorded. A dialog with no
// matching answer (or the wrong kind of answer) is reported through the failure callback with its text
// and answered with the safe choice (Cancel, No, OK, empty). Unused answers are reported when the
// script ends.
#include "platform/ui/Dialogs.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace platform::ui {

enum class DialogType { Message, Input, OpenFile, OpenFiles, SaveFile, Folder, Modal };

struct ShownDialog {
    DialogType type = DialogType::Message;
    QString text;    // message text as given (raw breaks), or prompt, or the dialog's class name
    QString caption; // caption or title as shown
    MsgKind kind = MsgKind::Information;
    MsgButtons buttons = MsgButtons::Ok;
    QStringList buttonTexts;
    QString filter;   // file dialogs
    QString fileName; // file dialogs: the proposed file's name, without its folder
    QString folder;   // file dialogs: the proposed folder (a save's given path without its name)
    bool hasOwner = false;
    QString content; // modal forms: the texts the form shows once shown (labels, memos), a line each
};

class DialogScript {
public:
    using Failure = std::function<void(const QString& message)>;
    using ModalRun = std::function<int(QDialog& dialog)>;
    // Told of each message box a scripted step answered, with the answer given.
    using Witness = std::function<void(const ShownDialog& box, Answer answer)>;

    // Without a failure callback an unexpected dialog stops the process with its text.
    explicit DialogScript(Failure failure = {});
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& answer(Answer answer);               // the next message box
    DialogScript& input(std::optional<QString> value); // the next input box; nullopt cancels
    DialogScript& file(const QString& path);           // the next file or folder dialog; "" cancels
    DialogScript& files(const QStringList& paths);     // the next open dialog of several files; {} cancels
    DialogScript& modal(int result);                   // the next modal run ends with this result
    DialogScript& modal(ModalRun run);                 // ... runs this on the shown dialog first

    // What answers a dialog when no scripted answer is waiting (a test that answers at random); each part
    // left empty leaves its dialogs to the failure callback.
    struct Responder {
        std::function<Answer(const ShownDialog& box, const QList<Answer>& buttons)> message;
        std::function<std::optional<QString>(const ShownDialog& box)> input;
        std::function<QStringList(const ShownDialog& dialog)> files; // any file or folder dialog; {} cancels
        ModalRun modal;
    };
    DialogScript& otherwise(Responder responder);
    DialogScript& witness(Witness witness);

    const QList<ShownDialog>& shown() const { return shown_; }
    // The beeps given while the script was in force.
    int beeps() const { return beeps_; }
    const ShownDialog& last() const;
    int pending() const { return int(steps_.size()); }

    // The script in force, or null.
    static DialogScript* current();

    // While one lives no script is in force and every dialog is real (a screen handed over to its user);
    // the scripts are back in force when it goes.
    class Aside {
    public:
        Aside();
        ~Aside();
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;

    private:
        DialogScript* kept_;
    };

    // Used by the dialog service.
    Answer takeAnswer(ShownDialog shown);
    std::optional<QString> takeInput(ShownDialog shown);
    QString takeFile(ShownDialog shown);
    QStringList takeFiles(ShownDialog shown);
    int takeModal(QDialog& dialog);
    void noteBeep() { ++beeps_; }

private:
    struct Step {
        DialogType type;
        Answer answer = Answer::None;
        std::optional<QString> value;
        ModalRun run;
        int result = 0;
        QStringList values; // several files
    };
    // The step for the dialog; none (reported unless `report` is false) when the script has none for it.
    std::optional<Step> next(DialogType type, const ShownDialog& shown, bool report = true);
    QString unexpected(DialogType type, const ShownDialog& shown) const;
    void fail(const QString& message);

    Failure failure_;
    Witness witness_;
    Responder responder_;
    std::deque<Step> steps_;
    QList<ShownDialog> shown_;
    int beeps_ = 0;
    DialogScript* previous_;
};

} // namespace platform::ui
