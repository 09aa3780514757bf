#pragma once
// The grid listings of the list screens, and the print pack's own preview that they are shown in.
#include <QString>

namespace platform::report {
class Report;
}
namespace platform::ui {
class DataGrid;
}

namespace base {

// TF_Listagem (a plain data grid of TF_EntryGrid2) or TF_Listagem5, laid out from the grid and previewed.
enum class TipoListagem { Listagem, Listagem5DataGrid, Listagem5TableView, Listagem5BandedView };
void runListagem(TipoListagem tipo, platform::ui::DataGrid* grid, const QString& titulo);

} // namespace base

// The report in the pack's preview window, with printing (print dialog first) and saving as PDF.
void Listagem_Visualiza(platform::report::Report& report);
