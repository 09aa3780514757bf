#pragma once
// The printed columns of a grid listing, read from a grid in its visual order: caption, field, width in
// screen pixels, alignments, whether the column is shown and whether it is a long text, which wraps.
#include "platform/report/ListingBuilder.h"

#include <vector>

namespace platform::ui {
class DataGrid;
}

namespace base {

enum class AlinhamentoListagem {
    DaGrade, // field and title aligned as in the grid
    PorTipo, // right for numbers, left for the rest: a text or a date prints from its start
};

std::vector<platform::report::ListingColumn> Listagem_Colunas(const platform::ui::DataGrid& grid,
                                                              AlinhamentoListagem alinhamento);

} // namespace base
