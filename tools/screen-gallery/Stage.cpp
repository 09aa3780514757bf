#include "Stage.h"

#include "GallerySteps.h"
#include "MainWindow.h"
#include "module/exports.h"
#include "platform/ui/DialogScript.h"
#include "suitedb/suitedb.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <stdexcept>

namespace gallery {

HostOptions Stage::options(const QString& folder)
{
    HostOptions o;
    o.databaseFolder = QDir(folder).absolutePath();
    return o;
}

Stage::Stage(const QString& folder) : database_(options(folder))
{
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("main.db"))))
        throw std::runtime_error(qPrintable(QStringLiteral("%1 holds a database already").arg(folder)));
    // The embedded database's server side, in every connection of the process.
    suitedb::install();
    database_.open();
    module_.adopt({&DBSync, &LibExit, &executa_romaneio, &ex_Impressao_Frete_CTRC_Colmisto,
                   &ex_impressao_frete_ctrc_druvane, &romaneio_last_error});
    module_.DBSync(database_.handle());
    quiet_ = std::make_unique<platform::ui::DialogScript>([](const QString&) {});
    window_ = std::make_unique<MainWindow>(module_, *database_.handle());
    window_->show();
}

Stage::~Stage()
{
    tidy();
    window_.reset();
    try {
        module_.unload();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screen-gallery: %s\n", e.what());
    }
    quiet_.reset();
    database_.clearHandOver();
}

void Stage::tidy()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window_.get() && w->isVisible())
            w->close();
    freeGalleryForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace gallery
