#pragma once
// What the two list screens share: the six buttons every list has (new, change, delete, filter, print,
// exit) with their pop-up menu items and shortcuts, the menu items that press the buttons, the rights,
// and the print of the list's grid. Each list lays out its own tool bar around those buttons.
#include "base/Componentes.h"
#include "base/ListagemRunner.h"
#include "base/ScreenForm.h"

class QAction;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DataGrid;
}

namespace base {

class ListScreen : public ScreenForm {
    Q_OBJECT
public:
    explicit ListScreen(QWidget* owner);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Altera = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* B_Filtro = nullptr;
    QToolButton* B_Print = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    platform::data::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    platform::ui::DataGrid* Grid = nullptr;         // the grid the listing prints, when set
    platform::ui::DataGrid* cxGridTV = nullptr;     // ... else this table view
    platform::ui::DataGrid* cxGridBandTV = nullptr; // ... else this banded view

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick() = 0;
    virtual void B_PrintClick() = 0;
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Sair1Click();

protected:
    // The tool bar of the list, placed in `parent`.
    void criaBarra(QWidget* parent);
    // The six buttons, in this order on the bar, once the list has placed its own between them.
    void criaNovoAlteraExclui(int largura);
    void criaFiltroImprime(int largura);
    void criaSair(int largura, const QString& hint);
    // Clicks of the six buttons; called once they exist.
    void ligaBotoes();
    void leDireitos();
    // Prints the list's grid (Grid as `tipoGrid`, else the table view, else the banded view).
    void imprimeListagem(TipoListagem tipoGrid, const QString& titulo);

    QVBoxLayout* FormLayout = nullptr;
    ToolBarFrame Bar;

private:
    void createMenu();
};

} // namespace base
