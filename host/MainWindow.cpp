/*
 * Builds the menus and toolbar and opens the two screens behind them. The manifests are the
 * module's, called through ModuleLibrary; the freight list is a form of the host that gets the
 * module and the connection. The window keeps both as references, so they must outlive it.
 */
#include "MainWindow.h"

#include "ModuleLibrary.h"
#include "TF_Fretes_CTRC.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

MainWindow::MainWindow(ModuleLibrary& module, const QSqlDatabase& hostDb, QWidget* parent)
    : QMainWindow(parent), module_(module), hostDb_(hostDb)
{
    setWindowTitle(QStringLiteral("Quillora"));
    resize(900, 600);

    QMenu* romaneios = menuBar()->addMenu(QStringLiteral("&Romaneios"));
    // The toolbar below reuses these actions, so menu and button share one handler.
    QAction* modal = romaneios->addAction(QStringLiteral("Romaneios"), this, [this] { openRomaneios(true); });
    QAction* modeless =
        romaneios->addAction(QStringLiteral("Romaneios (não modal)"), this, [this] { openRomaneios(false); });
    QMenu* fretes = menuBar()->addMenu(QStringLiteral("&Fretes"));
    QAction* fretesAction = fretes->addAction(QStringLiteral("Fretes"), this, [this] { openFretes(); });
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Sair"));
    file->addAction(QStringLiteral("Sair"), this, &QWidget::close);

    QToolBar* bar = addToolBar(QStringLiteral("Módulos"));
    bar->addAction(modal);
    bar->addAction(modeless);
    bar->addAction(fretesAction);

    auto* label = new QLabel(QStringLiteral("Quillora - Sistemas Corporativos"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
}

void MainWindow::openRomaneios(bool modal)
{
    // The call comes from a Qt signal, and Qt does not support exceptions passing through its
    // event handling.
    try {
        module_.executa_romaneio(modal);
    } catch (const ModuleError& e) {
        platform::ui::messageBox(QString::fromUtf8(e.what()), platform::ui::MsgKind::Error,
                                 platform::ui::MsgButtons::Ok);
    }
}

void MainWindow::openFretes()
{
    // Each call makes a new form. Without WA_DeleteOnClose, closed forms would stay in memory
    // until the main window goes.
    auto* form = new TF_Fretes_CTRC(module_, hostDb_, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}
