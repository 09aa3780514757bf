#pragma once
// The registry rows an order of the test databases points to: customer 1, agent 31, and category, price
// table, payment condition, payment species and sales region 1, in the order a person fills them in.
#include "support/FixtureRow.h"

namespace test {

// Those columns, then the test's own.
inline Row cadastrosPedido(const Row& depois = {})
{
    Row row{{QStringLiteral("CODIGO_CLIENTE"), 1},
            {QStringLiteral("CODIGO_REPRESENTANTE"), 31},
            {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 1},
            {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), 1},
            {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), 1},
            {QStringLiteral("ID_ESPECIE_COBRANCA"), 1},
            {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 1}};
    row.insert(row.end(), depois.begin(), depois.end());
    return row;
}

} // namespace test
