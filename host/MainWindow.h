#pragma once
// The host's main window: the module's manifest register (modal or beside the host) and the freight list.
#include <QMainWindow>

class ModuleLibrary;
class QSqlDatabase;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // hostDb: the host's own connection, which its screens work on.
    MainWindow(ModuleLibrary& module, const QSqlDatabase& hostDb, QWidget* parent = nullptr);

    void openRomaneios(bool modal);
    void openFretes();

private:
    ModuleLibrary& module_;
    const QSqlDatabase& hostDb_;
};
