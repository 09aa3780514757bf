#pragma once
// The dialog service: every message box, input box, file dialog and modal run of the module goes
// through here, so that a DialogScript can answer them in tests (see DialogScript.h).
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace platform::ui {

enum class MsgKind { Information, Warning, Error, Confirmation, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, Yes };
// The modal results of the original (mrOk 1, mrCancel 2, mrYes 6, mrNo 7).
enum class Answer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// No caption (std::nullopt) gives the kind's default caption in the active language; an empty text is
// an empty caption. The text is shown with its CR, LF, CR LF and LF CR breaks as line breaks.
// A null parent is a box with no owner window.
Answer messageBox(const QString& text, MsgKind kind, MsgButtons buttons,
                  const std::optional<QString>& caption = std::nullopt, QWidget* parent = nullptr);

// A refusal: the message with its OK, the focus to the control named (when it can take it), then the
// silent end of the handler (Abort).
[[noreturn]] void refuse(const QString& text, MsgKind kind = MsgKind::Error, QWidget* focus = nullptr,
                         const std::optional<QString>& caption = std::nullopt);
// A record's refusal about one of its fields: the message with its OK, then FieldAbort naming the field,
// so that the screen in front of the record focuses its control.
[[noreturn]] void refuseField(const QString& field, const QString& text, MsgKind kind = MsgKind::Error,
                              const std::optional<QString>& caption = std::nullopt);

// The kind's default caption, and the text as displayed.
QString defaultCaption(MsgKind kind);
QString displayText(const QString& text);

// A single value; std::nullopt when cancelled.
std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& value = {},
                                QWidget* parent = nullptr);

// Filters in the original's notation: "Description|*.ext|Description 2|*.a;*.b".
// An empty result means cancelled. A name typed without an extension gets defaultExtension.
// The save dialog asks no overwrite question: callers ask it themselves.
QString openFileName(const QString& title, const QString& filter, const QString& directory = {},
                     QWidget* parent = nullptr);
// Several files at once, in the order the dialog returns them; an empty list means cancelled.
QStringList openFileNames(const QString& title, const QString& filter, const QString& directory = {},
                          QWidget* parent = nullptr);
QString saveFileName(const QString& title, const QString& filter, const QString& defaultExtension,
                     const QString& fileName = {}, QWidget* parent = nullptr);
QString folderName(const QString& title, const QString& directory = {}, QWidget* parent = nullptr);

// Shows the dialog modally and returns its result (the modal result).
int runModal(QDialog* dialog);

} // namespace platform::ui
