/*
 * Gives a list screen its pop-up menu, tool-bar buttons and grid print. The constructor makes only
 * the menu; the derived list then calls criaBarra, the three button makers and ligaBotoes, in that
 * order. A menu item reaches the list through its button: Ctrl+F triggers Filtro1, Filtro1Click
 * clicks B_Filtro, and that click runs B_FiltroClick. The buttons must therefore exist before a
 * menu item is used.
 */
#include "base/ListScreen.h"

#include "base/Direitos.h"
#include "frame/Globals.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace base {

ListScreen::ListScreen(QWidget* owner) : ScreenForm(owner) { createMenu(); }

void ListScreen::createMenu()
{
    using platform::ui::connectGuarded;
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 =
        addMenuItem(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = addMenuItem(this, PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                          QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = addMenuItem(this, PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    Filtro1 = addMenuItem(this, PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                          QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = addMenuItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                           QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = addMenuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                        QKeySequence(Qt::ALT | Qt::Key_F4));

    // The lambdas call virtual methods when the item is triggered, so a derived list's override
    // runs even though the connection is made in the base constructor.
    connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    connectGuarded(Altera1, &QAction::triggered, this, [this] { Altera1Click(); });
    connectGuarded(Exclui1, &QAction::triggered, this, [this] { Exclui1Click(); });
    connectGuarded(Filtro1, &QAction::triggered, this, [this] { Filtro1Click(); });
    connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    // Without this policy Qt does not emit customContextMenuRequested. The point arrives in the
    // form's own coordinates, while popup wants screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

void ListScreen::criaBarra(QWidget* parent)
{
    // The button makers pass Bar to addToolButton, so it must be filled before them; the fields
    // below are copies of its pointers.
    Bar = makeToolBar(parent);
    Panel_ToolBar = Bar.Panel_ToolBar;
    Bevel_Panel = Bar.Bevel_Panel;
    Panel_TopToolBar = Bar.Panel_TopToolBar;
    ToolBar1 = Bar.ToolBar1;
}

// The buttons are created in the order they take on the bar, so the order of these calls matters.
// The width is the list's choice, the height is fixed at 26.
void ListScreen::criaNovoAlteraExclui(int largura)
{
    B_Novo = addToolButton(Bar, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Cria um novo registro"), largura, 26);
    B_Altera = addToolButton(Bar, QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                             QStringLiteral("Altera o registro corrente"), largura, 26);
    B_Exclui = addToolButton(Bar, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                             QStringLiteral("Exclui o registro corrente"), largura, 26);
}

void ListScreen::criaFiltroImprime(int largura)
{
    B_Filtro = addToolButton(Bar, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"),
                             QStringLiteral("Filtra os dados"), largura, 26);
    B_Print = addToolButton(Bar, QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"), largura, 26);
}

void ListScreen::criaSair(int largura, const QString& hint)
{
    B_Sair = addToolButton(Bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), hint, largura, 26);
}

void ListScreen::ligaBotoes()
{
    using platform::ui::connectGuarded;
    connectGuarded(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    connectGuarded(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    connectGuarded(B_Filtro, &QToolButton::clicked, this, [this] { B_FiltroClick(); });
    connectGuarded(B_Print, &QToolButton::clicked, this, [this] { B_PrintClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

// The flags are a snapshot of the server's answer at this call; a later change of rights shows
// only after another call.
void ListScreen::leDireitos()
{
    const Direitos d = LeDireitos(Data_Base());
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// The first pointer that is set wins and the others are ignored. tipoGrid counts only for Grid, as
// the two views carry a fixed listing type. With none set nothing is printed and no error is
// raised.
void ListScreen::imprimeListagem(TipoListagem tipoGrid, const QString& titulo)
{
    if (Grid)
        runListagem(tipoGrid, Grid, titulo);
    else if (cxGridTV)
        runListagem(TipoListagem::Listagem5TableView, cxGridTV, titulo);
    else if (cxGridBandTV)
        runListagem(TipoListagem::Listagem5BandedView, cxGridBandTV, titulo);
}

void ListScreen::B_SairClick() { Close(); }
// In Qt, click() does nothing while the button is disabled, so disabling a button also stops its
// menu item and shortcut.
void ListScreen::Novo1Click() { B_Novo->click(); }
void ListScreen::Altera1Click() { B_Altera->click(); }
void ListScreen::Exclui1Click() { B_Exclui->click(); }
void ListScreen::Filtro1Click() { B_Filtro->click(); }
void ListScreen::Imprime1Click() { B_Print->click(); }
void ListScreen::Sair1Click() { B_Sair->click(); }

} // namespace base
