#pragma once
// Builds a listing on one of the base layouts: its rows become the grid's dataset and each column a
// title and a field in the grid's fonts; when the columns overflow the portrait page it turns to landscape
// and the footer's date and page items move to the new right side. Laid out, the columns take their
// texts' widths, the long texts wrapping within their rows, no smaller than 7 points.
#include "base/ListagemColunas.h"

#include <memory>

class TF_Relatorio_Default;

namespace platform::report {
class Band;
class DatasetRowSource;
} // namespace platform::report

namespace base {

// The empty column-header and detail bands of a listing; the layout's rules are switched off.
void Listagem_PreparaBandas(TF_Relatorio_Default& layout, platform::report::Band*& cabecalho,
                            platform::report::Band*& detalhe);

void Listagem_Monta(TF_Relatorio_Default& layout, platform::report::Band& cabecalho, platform::report::Band& detalhe,
                    const platform::ui::DataGrid* grade, AlinhamentoListagem alinhamento, bool somenteVisiveis,
                    std::unique_ptr<platform::report::DatasetRowSource>& linhas);

} // namespace base
