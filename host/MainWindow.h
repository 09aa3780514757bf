#pragma once
// The host's main window: the module's manifest register (modal or beside the host) and the freight list.
#include <QMainWindow>

class ModuleLibrary;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ModuleLibrary& module, QWidget* parent = nullptr);

    void openRomaneios(bool modal);
    void openFretes();

private:
    ModuleLibrary& module_;
};
