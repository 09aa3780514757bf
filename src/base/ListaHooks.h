#pragma once
// What the list screens hand to the filter dialogs and to the grid listing. Those screens live apart
// and install their runners here; without one, the hand-off says that the dialog is not there.
#include "platform/data/Params.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::data {
class Dataset;
class Query;
}
namespace platform::ui {
class DataGrid;
}

namespace base {

// The free-criterion filter (TF_FiltroGlobal.Filtro) on a query.
struct FiltroGlobalPedido {
    platform::data::Query* query = nullptr;  // the query filtered (its parameters are read)
    QString sqlInicial;                      // the base statement
    QString criterio;                        // the criterion memo's text
    QString condicaoExtra;
    QString orderBy;                         // the selected sort fields, comma text
    bool mostrar = true;                     // false: the dialog's OK runs at once, unseen
};
struct FiltroGlobalResposta {
    QString sql;                             // the new statement (the old one when cancelled)
    QString criterio;
    QString orderBy;
    QString condicaoExtra;
    platform::data::Params params;           // name, data type and value of each parameter
};
using FiltroGlobalRunner = std::function<FiltroGlobalResposta(const FiltroGlobalPedido&)>;
void setFiltroGlobalRunner(FiltroGlobalRunner runner);
FiltroGlobalResposta runFiltroGlobal(const FiltroGlobalPedido& pedido);

// The criteria filter (TF_FiltroGlobal2.Filtro): reads the criteria rows, rewrites and reopens the main
// query itself; true when the user confirmed (its rows are then written back into criterios).
using FiltroCriteriosRunner = std::function<bool(platform::data::Query& mainTable, platform::data::Dataset& criterios)>;
void setFiltroCriteriosRunner(FiltroCriteriosRunner runner);
bool runFiltroCriterios(platform::data::Query& mainTable, platform::data::Dataset& criterios);

// The grid listing: TF_Listagem (a plain data grid of TF_EntryGrid2) or TF_Listagem5, previewed.
enum class TipoListagem { Listagem, Listagem5DataGrid, Listagem5TableView, Listagem5BandedView };
using ListagemRunner = std::function<void(TipoListagem tipo, platform::ui::DataGrid* grid, const QString& titulo)>;
void setListagemRunner(ListagemRunner runner);
void runListagem(TipoListagem tipo, platform::ui::DataGrid* grid, const QString& titulo);

} // namespace base
