#pragma once
// Which price of a price row an item takes, and the label that says so.
#include <QString>

namespace orders::item {

struct LinhaPreco {
    double minimo = 0, tabela = 0, liberado = 0, promocao = 0, acordo = 0;
};

struct PrecoEscolhido {
    double preco = 0;
    double tabela = 0; // the table price shown: the minimum when there is one
    QString rotulo;
};

// Valor at Casas decimals, halves to even.
double arredondaPreco(int Casas, double Valor);

// Released wins over everything; an agreement replaces a promotion; otherwise the table price.
PrecoEscolhido escolhePreco(const LinhaPreco& linha);

} // namespace orders::item
