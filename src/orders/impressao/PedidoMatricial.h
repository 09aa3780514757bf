#pragma once
// The dot-matrix layout "Venda (Matricial)": 80 columns, one order block per half page (66 lines) or
// per page (33 lines), the items continued on the next page when they do not fit.
#include <functional>

namespace platform::data {
class Dataset;
}
namespace platform::report {
class TextPrinter;
}

namespace orders::impressao {

// Prints every order of `pedidos` on the open job; `abreItens` opens `itens` on the current order.
void ImprimePedidoMatricial(platform::report::TextPrinter& rd, platform::data::Dataset& pedidos,
                            platform::data::Dataset& itens, const std::function<void()>& abreItens, bool umPorPagina);

} // namespace orders::impressao
