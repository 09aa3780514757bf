#pragma once
// The list screen: new, change, delete, filter, print and exit buttons with their menu items, the
// screen's rights, the free-criterion filter hand-off, title-click sorting by rewriting the screen's
// SQL, and Enter moving to the next control everywhere.
#include "base/ListScreen.h"

#include <QString>

class QAction;

namespace platform::data {
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
}

class TF_EntryGrid2 : public base::ListScreen {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr);
    ~TF_EntryGrid2() override;

    QAction* Permisses1 = nullptr;

    platform::data::Query* MainTableFiltro = nullptr; // MainTable unless assigned before the form is shown
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;

    void SetMaintableFiltro(platform::data::Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_FiltroClick() override;
    void B_PrintClick() override;
    // Title click of a data grid: sorts on the column's field, ascending then descending.
    virtual void OnCliqueTitulo(platform::data::Field* Column);

    // Applies an extra condition through the filter without showing it.
    void AplicaFiltro(const QString& Condicao);
    // Reads the current record of MainTable again from the server (pChaveUnica: the key column).
    void AtualizaValueFields(const QString& pChaveUnica);

    // Binds a grid's title clicks to OnCliqueTitulo.
    void bindTitleClick(platform::ui::DataGrid* grid);

private:
    void createComponents();
    void createLayout();
    void filtra(const QString& condicaoExtra, bool mostrar);
};

// Title click of any data grid: sorts on the column's field, always ascending.
void CliqueTituloGrid(platform::ui::DataGrid* grid, platform::data::Field* Column);
