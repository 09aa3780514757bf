/*
 * Picks one price out of a row's five candidates and writes the label that explains it.
 */
#include "orders/item/PrecoTabelaItem.h"

#include "platform/data/FormatFloat.h"

#include <cmath>

namespace orders::item {

double arredondaPreco(int Casas, double Valor)
{
    // Under the default rounding mode, 0.125 at two decimals scales to 12.5 and becomes 0.12.
    const double escala = std::pow(10.0, Casas);
    return std::nearbyint(Valor * escala) / escala;
}

PrecoEscolhido escolhePreco(const LinhaPreco& linha)
{
    // Rounding precedes the tests, so 0.00004 becomes zero and counts as no price.
    const auto r4 = [](double v) { return arredondaPreco(4, v); };
    const double minimo = r4(linha.minimo), tabela = r4(linha.tabela), liberado = r4(linha.liberado),
                 promocao = r4(linha.promocao), acordo = r4(linha.acordo);
    PrecoEscolhido e;
    e.tabela = minimo > 0 ? minimo : tabela;
    const QString valorTabela = platform::data::formatFloat(QStringLiteral("###,###,##0.0000"), e.tabela);
    if (liberado > 0) {
        e.rotulo = QStringLiteral("(*Preço Liberado*) - Valor Tabela: ") + valorTabela;
        e.preco = liberado;
        return e;
    }
    if (promocao > 0) {
        e.rotulo = QStringLiteral("(*Preço Promocional*) - Valor Tabela: ") + valorTabela;
        e.preco = promocao;
    } else {
        e.preco = e.tabela;
    }
    // Overwrites label and price even when the promotion is lower: promotion 8, agreement 9 gives
    // 9.
    if (acordo > 0) {
        e.rotulo = QStringLiteral("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: ") + valorTabela;
        e.preco = acordo;
    }
    return e;
}

} // namespace orders::item
