/*
 * Builds and runs Qt file dialogs whose size and date columns follow the default QLocale. Dialogs
 * reach that proxy model by two ways: makeFileDialog sets it directly, and an application-wide
 * event filter sets it on other QFileDialogs when they show. The proxy's type marks a dialog as
 * done, so the filter passes over those already fitted. runFileDialog then turns the user's choice
 * into a list of paths.
 */
#include "platform/ui/FileDialogs.h"

#include "platform/ui/FileDialogFit.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>

namespace platform::ui {

namespace {

// Qt's file list writes its dates and sizes in the system's locale; these follow the module's.
class ModuleLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Other roles, such as icons and alignment, pass through unchanged, as does everything
        // when the source is not a file system model.
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        // The file system model understands only its own indexes, not the proxy's.
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            // A folder falls out of the switch and keeps the source model's own text.
            if (!files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
            break;
        case kDateColumn: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default: break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kSizeColumn = 1; // QFileSystemModel's columns: name, size, type, date
    static constexpr int kDateColumn = 3;
};

// Gives a file dialog that Qt's code makes (a static QFileDialog::getSaveFileName) the same columns as it
// shows, fitted to their texts.
class FileDialogColumns : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(o);
                dialog && !dynamic_cast<ModuleLocaleColumns*>(dialog->proxyModel())) {
                // The dialog is the proxy's parent and frees it.
                dialog->setProxyModel(new ModuleLocaleColumns(dialog));
                fitFileDialogColumns(*dialog);
            }
        // The event is never consumed, so the dialog still handles its own showing.
        return false;
    }
};

} // namespace

void listFilesInTheModulesLocale()
{
    // Becomes null when the application object that owns the filter is destroyed, so a later
    // application gets a new one. A call before any application exists does nothing.
    static QPointer<FileDialogColumns> installed;
    if (installed || !qApp)
        return;
    installed = new FileDialogColumns(qApp);
    qApp->installEventFilter(installed);
}

std::unique_ptr<QFileDialog> makeFileDialog(FileDialogKind kind, QWidget* parent, const QString& title,
                                            const QString& directory, const QString& filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, directory, filter);
    // The proxy model and the column fitting need Qt's own widgets, which a native dialog does not
    // have.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    switch (kind) {
    case FileDialogKind::Open: dialog->setFileMode(QFileDialog::ExistingFile); break;
    case FileDialogKind::OpenMany: dialog->setFileMode(QFileDialog::ExistingFiles); break;
    case FileDialogKind::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // The chosen path may therefore name an existing file.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case FileDialogKind::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // Set before the dialog shows, so the application-wide filter finds it and leaves the dialog
    // alone.
    dialog->setProxyModel(new ModuleLocaleColumns(dialog.get()));
    fitFileDialogColumns(*dialog);
    return dialog;
}

QStringList runFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    // Only the many-files mode returns the whole selection; otherwise a list of two paths is cut
    // to its first, and an empty list stays empty.
    return dialog.fileMode() == QFileDialog::ExistingFiles ? chosen : chosen.mid(0, 1);
}

} // namespace platform::ui
