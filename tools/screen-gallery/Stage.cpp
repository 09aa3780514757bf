/*
 * Puts the host's database, module and main window together once, so that screens can be shown on
 * them from the same starting data. The constructor opens a new database, hands it to the module,
 * shows the main window and then copies each schema but temp into memory. tidy() closes what a
 * screen left open, and restore() writes the copies back over the live schemas.
 */
#include "Stage.h"

#include "GallerySteps.h"
#include "MainWindow.h"
#include "module/exports.h"
#include "platform/ui/DialogScript.h"
#include "suitedb/suitedb.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QWidget>

#include <sqlite3.h>

#include <stdexcept>

namespace gallery {

struct Stage::Kept {
    QString schema;
    sqlite3* copy = nullptr;
};

namespace {

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    // The QVariant holds the pointer itself, hence the cast to a pointer to it below. That cast
    // checks nothing, so the type name is compared first.
    if (qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("screen-gallery: the stage's database is no SQLite one");
    return *static_cast<sqlite3* const*>(h.constData());
}

// The whole of one schema copied by SQLite's online backup, which other connections of the process see as
// one ordinary write.
void copySchema(sqlite3* to, const char* toSchema, sqlite3* from, const char* fromSchema)
{
    sqlite3_backup* b = sqlite3_backup_init(to, toSchema, from, fromSchema);
    if (!b)
        throw std::runtime_error(std::string("screen-gallery: no copy of ") + fromSchema + ": " + sqlite3_errmsg(to));
    const int step = sqlite3_backup_step(b, -1);
    const int finish = sqlite3_backup_finish(b);
    // Both codes count: a step stopped by a busy or locked database leaves finish at SQLITE_OK,
    // and only the step's code tells that the copy is incomplete.
    if (step != SQLITE_DONE || finish != SQLITE_OK)
        throw std::runtime_error(std::string("screen-gallery: the copy of ") + fromSchema
                                 + " failed: " + sqlite3_errstr(step != SQLITE_DONE ? step : finish));
}

} // namespace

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

    QSqlQuery files(*database_.handle());
    files.exec(QStringLiteral("PRAGMA database_list"));
    while (files.next())
        if (const QString schema = files.value(1).toString(); schema != QLatin1String("temp"))
            kept_.push_back({schema, nullptr});
    // Taken last, so what opening the database and the main window wrote belongs to the state
    // restore() brings back.
    for (Kept& k : kept_) {
        if (sqlite3_open(":memory:", &k.copy) != SQLITE_OK)
            throw std::runtime_error("screen-gallery: no memory for a copy of the database");
        copySchema(k.copy, "main", handleOf(*database_.handle()), qPrintable(k.schema));
    }
}

Stage::~Stage()
{
    tidy();
    // The window was built on the module and the database handle, so it goes before the module is
    // unloaded.
    window_.reset();
    try {
        module_.unload();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screen-gallery: %s\n", e.what());
    }
    quiet_.reset();
    database_.clearHandOver();
    for (Kept& k : kept_)
        sqlite3_close(k.copy);
}

void Stage::restore()
{
    for (const Kept& k : kept_)
        copySchema(handleOf(*database_.handle()), qPrintable(k.schema), k.copy, "main");
}

void Stage::tidy()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window_.get() && w->isVisible())
            w->close();
    freeGalleryForms();
    // Outside a running event loop processEvents() leaves objects given to deleteLater() alone, so
    // their deletion is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace gallery
