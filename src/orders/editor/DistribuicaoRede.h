#pragma once
// The destination columns of an order's distribution rows (TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE): the
// editor's grid, the store picker and the deliveries dialog read and write them through these.
#include <QVariant>

#include <map>

namespace orders::distribuicao {

inline constexpr int kColunas = 50;

// A column number read from the database, checked to be 1 to 50 before it names a column of a statement.
int coluna(const QVariant& numero);

// The destinations in use, column -> destination code (the first non-null code of the column).
std::map<int, QVariant> destinos(const QVariant& pedido);

// A distribution row for every item of the order that has none.
void geraLinhas(const QVariant& pedido);

// Sets column n's destination on every distribution row of the order; limpa also clears its quantities.
void defineDestino(const QVariant& pedido, int n, const QVariant& codigo, bool limpa = false);

// Deletes every distribution row of the order.
void excluiLinhas(const QVariant& pedido);

} // namespace orders::distribuicao
