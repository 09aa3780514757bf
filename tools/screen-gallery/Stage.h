#pragma once
// Where the gallery's screens open: a demo database made in a folder, the host's session on it, the
// module (linked into the program, not loaded) started on it as the host starts it, and the host's main
// window. One per process: the module starts once and exits with it.
#include "HostDatabase.h"
#include "ModuleLibrary.h"
#include "Options.h"

#include <QString>

#include <memory>
#include <vector>

class MainWindow;
class QSqlDatabase;

namespace platform::ui {
class DialogScript;
}

namespace gallery {

class Stage {
public:
    // Makes the demo database in `folder` (which must hold none yet) and starts the module on it. Needs
    // the QApplication; throws when the database or the module cannot start.
    explicit Stage(const QString& folder);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    MainWindow& main() { return *window_; }
    const QSqlDatabase& database() const { return *database_.handle(); }
    // The session user's password (a re-login on the way types it).
    QString password() const { return database_.password(); }

    // Closes every window but the host's and frees what a way left behind, so the next way starts from
    // the host's main window as a user's does.
    void tidy();
    // Puts every file of the database back as it was when the stage was made, so that a way that an earlier
    // visit closed (an order cancelled, a manifest sent) opens again. Call it between ways, with no screen
    // open. Throws when a file cannot be written back.
    void restore();

private:
    static HostOptions options(const QString& folder);

    HostDatabase database_;
    ModuleLibrary module_;
    std::unique_ptr<MainWindow> window_;
    // Answers what closing the screens asks (unsaved changes: not saved).
    std::unique_ptr<platform::ui::DialogScript> quiet_;
    // A copy in memory of each schema's file as the stage started, by schema name.
    struct Kept;
    std::vector<Kept> kept_;
};

} // namespace gallery
