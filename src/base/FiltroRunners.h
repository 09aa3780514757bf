#pragma once
// What the list screens hand to the filter dialogs and take back from them.
#include "platform/data/Params.h"

#include <QString>

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data

namespace base {

// The free-criterion filter (TF_FiltroGlobal.Filtro) on a query.
struct FiltroGlobalPedido {
    platform::data::Query* query = nullptr; // the query filtered (its parameters are read)
    QString sqlInicial;                     // the base statement
    QString criterio;                       // the criterion memo's text
    QString condicaoExtra;
    QString orderBy;     // the selected sort fields, comma text
    bool mostrar = true; // false: the dialog's OK runs at once, unseen
};
struct FiltroGlobalResposta {
    QString sql; // the new statement (the old one when cancelled)
    QString criterio;
    QString orderBy;
    QString condicaoExtra;
    platform::data::Params params; // name, data type and value of each parameter
};
// Runs the dialog, created for this use and freed afterwards.
FiltroGlobalResposta runFiltroGlobal(const FiltroGlobalPedido& pedido);

// The criteria filter (TF_FiltroGlobal2.Filtro): reads the criteria rows, rewrites and reopens the main
// query itself; true when the user confirmed (its rows are then written back into criterios).
bool runFiltroCriterios(platform::data::Query& mainTable, platform::data::Dataset& criterios);

} // namespace base
