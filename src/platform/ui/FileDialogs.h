#pragma once
// Qt's file dialog as the module shows it: Qt's own widgets rather than the desktop's, so that it speaks the
// module's language (Qt's catalogue and the default locale, platform/i18n) whatever the desktop speaks, with
// the dates and sizes of its list written in that locale too.
#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QWidget;

namespace platform::ui {

enum class FileDialogKind { Open, OpenMany, Save, Folder };

// The dialog, not shown yet, its columns fitted to its texts once shown (platform/ui/FileDialogFit.h).
// `filter` is Qt's ("Text (*.txt);;All (*)"); a save asks no overwrite question.
std::unique_ptr<QFileDialog> makeFileDialog(FileDialogKind kind, QWidget* parent, const QString& title,
                                            const QString& directory, const QString& filter);

// Shows it modally: the chosen files (one for all but OpenMany), none when cancelled.
QStringList runFileDialog(QFileDialog& dialog);

// From now on every file dialog of Qt's widgets that the application shows, Qt's own ones too (the print
// dialog's "..."), lists its dates and sizes in the module's locale rather than the system's, in columns
// fitted to them. Once per application; later calls do nothing.
void listFilesInTheModulesLocale();

} // namespace platform::ui
