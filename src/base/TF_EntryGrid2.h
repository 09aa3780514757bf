#pragma once
// The list screen: new, change, delete, filter, print and exit buttons with their menu items, the
// screen's rights, the free-criterion filter hand-off, title-click sorting by rewriting the screen's
// SQL, and Enter moving to the next control everywhere.
#include "base/Componentes.h"
#include "base/ScreenForm.h"

#include <QString>

class QAction;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace platform::data {
class Field;
class Query;
}
namespace platform::ui {
class DataGrid;
}

class TF_EntryGrid2 : public base::ScreenForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr);
    ~TF_EntryGrid2() override;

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
    QAction* Permisses1 = nullptr;

    platform::data::Query* MainTable = nullptr;        // assigned by the descendant's FormCreate
    platform::data::Query* MainTableFiltro = nullptr;  // MainTable unless assigned before the form is shown
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    platform::ui::DataGrid* Grid = nullptr;          // the grid the listing prints, when set
    platform::ui::DataGrid* cxGridTV = nullptr;      // ... else this table view
    platform::ui::DataGrid* cxGridBandTV = nullptr;  // ... else this banded view

    void SetMaintableFiltro(platform::data::Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Sair1Click();
    // Title click of a data grid: sorts on the column's field, ascending then descending.
    virtual void OnCliqueTitulo(platform::data::Field* Column);

    // Applies an extra condition through the filter without showing it.
    void AplicaFiltro(const QString& Condicao);
    // Reads the current record of MainTable again from the server (pChaveUnica: the key column).
    void AtualizaValueFields(const QString& pChaveUnica);

    // Binds a grid's title clicks to OnCliqueTitulo.
    void bindTitleClick(platform::ui::DataGrid* grid);

protected:
    QVBoxLayout* FormLayout = nullptr;
    base::ToolBarFrame Bar;

private:
    void createComponents();
    void createLayout();
    void filtra(const QString& condicaoExtra, bool mostrar);
};

// Title click of any data grid: sorts on the column's field, always ascending.
void CliqueTituloGrid(platform::ui::DataGrid* grid, platform::data::Field* Column);
