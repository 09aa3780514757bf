// The commercial registers behind the generated orders: every product in the table of each company at its
// sale unit's price and released for sale, every agent and customer allowed the sale and bonus categories,
// every agent both tables and the products' line, each customer tied to its agent and its company's table,
// most customers with their payment species, and everyone's credit figures: a limit per order above the
// largest order the history can hold, so that every generated order saves whatever day the database is made
// on, and so do its items.
#include "suitedb/generator/Context.h"
#include "suitedb/generator/History.h"

#include <cmath>

namespace suitedb::generator {

void makeCommercialData(Context& c)
{
    for (Product& p : c.m.products) {
        p.tablePrice = money(p.byWeight ? p.pricePerKg : p.pricePerKg * p.pieceWeight);
        for (int company = 1; company <= 2; ++company)
            c.t.itemPreco.row(++c.k.priceItem, c.m.priceTable[company], p.id, p.tablePrice, 0,
                              money(p.tablePrice * 0.72), 1);
    }
    for (Id rep : c.m.agents) {
        for (int company = 1; company <= 2; ++company)
            c.t.tabelaRepresentante.row(rep, c.m.priceTable[company]);
        c.t.linhaRepresentante.row(1, rep); // the products' line, without a discount of its own
        // Sales, by default, and bonus goods.
        c.t.categoriaRepresentante.row(1, rep, 1);
        c.t.categoriaRepresentante.row(2, rep, 0);
    }
    const double largestOrder = largestOrderValue(c.m.products);
    for (const Customer& cu : c.m.customers) {
        c.t.clienteRepresentante.row(cu.id, cu.rep);
        for (Id categoria : {1, 2})
            c.t.categoriaCliente.row(categoria, cu.id);
        c.t.clienteTabela.row(cu.id, c.m.priceTable[1], 1);
        c.t.clienteTabela.row(cu.id, c.m.priceTable[2], 0);
        // The others take the species of their latest order in the category.
        if (c.rnd.chance(0.7))
            c.t.especieCliente.row(cu.id, cu.especie, 1);
        const double limit = money(1000.0 * c.rnd.between(20, 300));
        c.t.credito.row(cu.id, limit, money(limit * c.rnd.uniform(0, cu.badPayer ? 1.2 : 0.6)),
                        money(limit * c.rnd.uniform(0, 0.2)));
        c.t.limitePedido.row(money(1000.0 * std::ceil(largestOrder / 1000) + cu.orderLimitMargin), cu.id);
    }
}

} // namespace suitedb::generator
