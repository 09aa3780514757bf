#pragma once
// The three A4 layouts of the order print: sales ("Venda"), distribution ("Distribuição") and the sales
// layout of companies with print model 'B'. Orders are the report's rows, grouped by order number; the
// items of each order are reopened before they print.
#include <QImage>

#include <functional>
#include <memory>

namespace platform::data {
class Dataset;
}
namespace platform::report {
class Report;
}

namespace orders::impressao {

enum class LayoutRelatorio { Venda, Distribuicao, ModeloB };
enum class FormatoPagina { Continuo = 0, UmPorPagina = 1, DoisPorPagina = 2 };

struct DadosRelatorio {
    platform::data::Dataset* pedidos = nullptr;
    platform::data::Dataset* itens = nullptr;
    std::function<void()> abreItens; // the items of the current order
    bool mostraDivergencia = false;  // the divergence labels, decided once per print
    QImage logotipo;
};

std::unique_ptr<platform::report::Report> montaRelatorioPedidos(LayoutRelatorio layout, FormatoPagina formato,
                                                                DadosRelatorio dados);

// The most decimal places among the unit prices of the items (the price format of the order).
int QtdeDecimal(platform::data::Dataset& itens);

} // namespace orders::impressao
