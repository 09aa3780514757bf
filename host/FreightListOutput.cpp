/*
 * Makes a sink whose callback sends each job either to a raw printer queue or to a spool file and
 * then a preview. The preview is modal, so in that case delivery returns only after the window is
 * closed.
 */
#include "FreightListOutput.h"

#include "platform/report/PreviewWindow.h"
#include "platform/report/TextPagePreview.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QString spoolFile() { return QDir(QDir::tempPath()).filePath(QStringLiteral("Emissao_Fretes.txt")); }

void preview(const platform::report::TextJob& job, QWidget* parent)
{
    platform::report::PreviewWindow window(parent);
    window.setWindowTitle(job.title);
    window.resize(1000, 760);
    window.setPages(platform::report::textPagePictures(job));
    // Both actions hold the job and the window by reference, which works because runModal returns
    // before either goes out of scope.
    window.setPrintAction([&job, &window] {
        QPrinter printer;
        QPrintDialog dialog(&printer, &window);
        if (platform::ui::runModal(&dialog) == QDialog::Accepted)
            platform::report::printTextJob(job, printer);
    });
    window.setSaveAction([&job, &window] {
        const QString file = platform::ui::saveFileName(QStringLiteral("Salvar"), QStringLiteral("Texto|*.txt"),
                                                        QStringLiteral("txt"), QString(), &window);
        if (!file.isEmpty())
            platform::report::TextFileSink(file, true).deliver(job);
    });
    platform::ui::runModal(&window);
}

} // namespace

std::shared_ptr<platform::report::TextJobSink> freightListOutput(QWidget* parent)
{
    // The sink may outlive the parent widget. This pointer turns null when the widget is
    // destroyed, and the preview then opens without a parent.
    QPointer<QWidget> owner(parent);
    return std::make_shared<platform::report::CallbackTextSink>([owner](const platform::report::TextJob& job) {
        // Read at each delivery, not once when the sink is made.
        const QString queue = qEnvironmentVariable("QUILLORA_FRETES_IMPRESSORA");
        if (!queue.isEmpty()) {
            platform::report::RawPrinterSink(queue).deliver(job);
            return;
        }
        platform::report::TextFileSink(spoolFile(), true).deliver(job);
        preview(job, owner);
    });
}
