#pragma once
// How the order register was reached, on which its screens' rules depend. The opener sets it; it is never
// stored. What the order itself stores is its ORIGEM column, "R" for an order made by re-invoicing a return
// bulletin, written when the order is inserted: the two routines below are the only readers and writers of
// that text.

namespace platform::data {
class Field;
}

namespace orders {

enum class OrigemPedido {
    Nenhuma,  // the register created hidden, before its creator says how
    Cadastro, // "CA": the register's own list
    Romaneio, // "CO": one order opened from a load manifest, for checking
    Boletim,  // "BO": the re-invoicing of a return bulletin
};

// The routes on which the whole order is edited: the register's own list and a re-invoicing.
constexpr bool editaPedidoInteiro(OrigemPedido origem)
{
    return origem == OrigemPedido::Cadastro || origem == OrigemPedido::Boletim;
}

// A new order's ORIGEM on this route: "R" for a re-invoicing; on any other route the column is left as it is.
void gravaOrigem(OrigemPedido origem, platform::data::Field& ORIGEM);

// Whether the stored ORIGEM marks an order made by re-invoicing. Other programs of the suite write codes of
// their own there: any text but "R", or none, is an order of another making, never a re-invoicing.
bool feitoPorRefaturamento(const platform::data::Field& ORIGEM);

} // namespace orders
