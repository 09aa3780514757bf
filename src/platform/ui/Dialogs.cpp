/*
 * Shows message, input, file and modal dialogs, or has the script in force answer them. The dialog
 * functions fill a ShownDialog record, ask scriptFor() for a script and hand it the record;
 * without a script they build the Qt dialog and block until it closes. runModal() hands over the
 * dialog itself instead of a record. A cancelled input or file dialog comes back as nullopt or as
 * an empty string or list, while the two refusing functions show their box and then leave by
 * exception, so code after them does not run.
 */
#include "platform/ui/Dialogs.h"
#include "platform/Abort.h"
#include "platform/i18n/DialogTexts.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FocusRules.h"
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtGlobal>

namespace platform::ui {

using platform::i18n::DialogText;
using platform::i18n::dialogText;

namespace {

// No test may ever block in a real modal loop: on the headless platform a dialog needs a script.
DialogScript* scriptFor(const QString& what)
{
    // A null return means that a real dialog may be shown; the text passed in serves only the
    // fatal message.
    DialogScript* script = DialogScript::current();
    if (!script && QGuiApplication::platformName() == QLatin1String("offscreen"))
        qFatal("Dialog shown with no DialogScript in force: %s", qPrintable(what));
    return script;
}

// The first answer becomes the default button in messageBox(). The sets must agree with
// buttonsOf() in DialogScript.cpp, against which scripted answers are checked.
QList<Answer> answersOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {Answer::Ok};
    case MsgButtons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case MsgButtons::YesNo: return {Answer::Yes, Answer::No};
    case MsgButtons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case MsgButtons::Yes: return {Answer::Yes};
    }
    return {Answer::Ok};
}

QString buttonText(Answer answer)
{
    switch (answer) {
    case Answer::Yes: return dialogText(DialogText::Yes);
    case Answer::No: return dialogText(DialogText::No);
    case Answer::Cancel: return dialogText(DialogText::Cancel);
    default: return dialogText(DialogText::Ok);
    }
}

QMessageBox::Icon iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Confirmation:
    case MsgKind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS" -> "Excel XLSX (*.XLSX);;Excel XLS (*.XLS)"
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Descriptions and patterns alternate, so the loop goes in pairs; a last part without a
    // partner is dropped, and an empty filter gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Takes off the patterns already written at the end of the description, which would
        // otherwise show twice beside the ones added below.
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QString patterns = parts[i + 1];
        // Qt separates patterns by spaces: "*.jpg;*.png" becomes "*.jpg *.png".
        patterns.replace(u';', u' ');
        out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

// "report" with "xlsx" or ".xlsx" becomes "report.xlsx". A name with any suffix is kept, so
// "report.v2" gains nothing, and an empty name stays empty because it means cancelled.
QString withDefaultExtension(const QString& file, const QString& extension)
{
    if (file.isEmpty() || extension.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    return file + u'.' + (extension.startsWith(u'.') ? extension.mid(1) : extension);
}

} // namespace

void refuse(const QString& text, MsgKind kind, QWidget* focus, const std::optional<QString>& caption)
{
    messageBox(text, kind, MsgButtons::Ok, caption);
    // The focus is moved after the box has closed, since closing it hands the focus back to the
    // window underneath.
    if (focus)
        setFocusIfCan(focus);
    throw Abort();
}

// The focus is not touched here; the field's name travels in the exception for whoever catches it.
void refuseField(const QString& field, const QString& text, MsgKind kind, const std::optional<QString>& caption)
{
    messageBox(text, kind, MsgButtons::Ok, caption);
    throw FieldAbort(field);
}

QString defaultCaption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return dialogText(DialogText::Information);
    case MsgKind::Warning: return dialogText(DialogText::Warning);
    case MsgKind::Error: return dialogText(DialogText::Error);
    case MsgKind::Confirmation:
    case MsgKind::Question: return dialogText(DialogText::Confirm);
    }
    return {};
}

QString displayText(const QString& text)
{
    QString out = text;
    // The two-character breaks must go before the single ones: replacing a lone return first would
    // turn "A\r\nB" into two line breaks instead of one.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

Answer messageBox(const QString& text, MsgKind kind, MsgButtons buttons, const std::optional<QString>& caption,
                  QWidget* parent)
{
    ShownDialog shown;
    shown.type = DialogType::Message;
    // The script gets the text with its raw breaks; only the real box shows it through
    // displayText().
    shown.text = text;
    shown.caption = caption ? *caption : defaultCaption(kind);
    shown.kind = kind;
    shown.buttons = buttons;
    shown.hasOwner = parent != nullptr;
    const QList<Answer> answers = answersOf(buttons);
    for (Answer a : answers)
        shown.buttonTexts << buttonText(a);

    if (DialogScript* script = scriptFor(text))
        return script->takeAnswer(shown);

    QMessageBox box(iconOf(kind), shown.caption, displayText(text), QMessageBox::NoButton, parent);
    QHash<QAbstractButton*, Answer> map;
    for (Answer a : answers) {
        // The role lets Qt place the button as the platform is used to; the answer itself is found
        // through the map, not the role.
        const auto role = a == Answer::No       ? QMessageBox::NoRole
                          : a == Answer::Cancel ? QMessageBox::RejectRole
                          : a == Answer::Yes    ? QMessageBox::YesRole
                                                : QMessageBox::AcceptRole;
        QPushButton* b = box.addButton(buttonText(a), role);
        map.insert(b, a);
        // Esc and the window's close button need a button to stand for. For Yes/No none is set
        // here, and Qt takes the only one with the No role.
        if (a == Answer::Cancel || answers.size() == 1)
            box.setEscapeButton(b);
    }
    // Looks the button up by its answer, which is unique in the map. The first answer is the
    // default, so Enter means Yes in a Yes/No box.
    box.setDefaultButton(qobject_cast<QPushButton*>(map.key(answers.first())));
    box.exec();
    return map.value(box.clickedButton(), answers.contains(Answer::Cancel) ? Answer::Cancel : answers.first());
}

std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& value, QWidget* parent)
{
    ShownDialog shown;
    shown.type = DialogType::Input;
    // The proposed value is not part of the record, so a script sees only the prompt and the
    // caption.
    shown.text = prompt;
    shown.caption = caption;
    shown.hasOwner = parent != nullptr;
    if (DialogScript* script = scriptFor(prompt))
        return script->takeInput(shown);

    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(dialogText(DialogText::Ok));
    dialog.setCancelButtonText(dialogText(DialogText::Cancel));
    // Keeps a cancelled box apart from an empty text accepted with OK, which is returned as an
    // empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

static QString fileDialog(DialogType type, const QString& title, const QString& filter, const QString& extension,
                          const QString& directory, QWidget* parent)
{
    ShownDialog shown;
    shown.type = type;
    shown.text = title;
    shown.caption = title;
    shown.filter = filter;
    shown.hasOwner = parent != nullptr;
    // For a save, the directory argument is a proposed path: "/out/a.xlsx" is recorded as name
    // "a.xlsx" and folder "/out".
    if (type == DialogType::SaveFile && !directory.isEmpty()) {
        const QFileInfo proposed(directory);
        shown.fileName = proposed.fileName();
        // For a bare name QFileInfo::path() would give ".", so the folder is left empty instead.
        shown.folder = directory.contains(QLatin1Char('/')) ? proposed.path() : QString();
    } else {
        shown.folder = directory;
    }
    if (DialogScript* script = scriptFor(title)) {
        const QString file = script->takeFile(shown);
        // Scripted names get the default extension too, so callers see the same form of name as
        // from a real dialog.
        return type == DialogType::SaveFile ? withDefaultExtension(file, extension) : file;
    }
    // The callers pass only the open, save and folder types, so whatever is neither of the first
    // two is a folder.
    const FileDialogKind kind = type == DialogType::OpenFile   ? FileDialogKind::Open
                                : type == DialogType::SaveFile ? FileDialogKind::Save
                                                               : FileDialogKind::Folder;
    const auto dialog = makeFileDialog(kind, parent, title, directory, qtFilter(filter));
    // An empty list gives an empty string here, and no extension is added to it.
    const QString file = runFileDialog(*dialog).value(0);
    return type == DialogType::SaveFile ? withDefaultExtension(file, extension) : file;
}

QString openFileName(const QString& title, const QString& filter, const QString& directory, QWidget* parent)
{
    return fileDialog(DialogType::OpenFile, title, filter, {}, directory, parent);
}

// Kept apart from fileDialog() because it returns the whole list, taken from the script through
// takeFiles().
QStringList openFileNames(const QString& title, const QString& filter, const QString& directory, QWidget* parent)
{
    ShownDialog shown;
    shown.type = DialogType::OpenFiles;
    shown.text = title;
    shown.caption = title;
    shown.filter = filter;
    shown.folder = directory;
    shown.hasOwner = parent != nullptr;
    if (DialogScript* script = scriptFor(title))
        return script->takeFiles(shown);
    const auto dialog = makeFileDialog(FileDialogKind::OpenMany, parent, title, directory, qtFilter(filter));
    return runFileDialog(*dialog);
}

QString saveFileName(const QString& title, const QString& filter, const QString& defaultExtension,
                     const QString& fileName, QWidget* parent)
{
    // The proposed file name, with or without a folder, goes in as the directory argument, which
    // fileDialog() splits for the record.
    return fileDialog(DialogType::SaveFile, title, filter, defaultExtension, fileName, parent);
}

QString folderName(const QString& title, const QString& directory, QWidget* parent)
{
    return fileDialog(DialogType::Folder, title, {}, {}, directory, parent);
}

// The dialog must not be null, as its class name is read first. Under a script it is shown without
// exec(), and the returned value is still the dialog's result.
int runModal(QDialog* dialog)
{
    if (DialogScript* script = scriptFor(QString::fromLatin1(dialog->metaObject()->className())))
        return script->takeModal(*dialog);
    return dialog->exec();
}

} // namespace platform::ui
