// One order of the history: its items and their lots, and once invoiced its invoice, receivables and, now
// and then, the return bulletin of a re-delivery.
#include "suitedb/generator/History.h"
#include "suitedb/generator/Names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace suitedb::generator {

namespace {

double tenths(double v)
{
    return std::round(v * 10) / 10;
}

const Customer& customerOf(Context& c, const Sector& sector)
{
    if (sector.customers.empty())
        return c.m.customers[size_t(c.rnd.skewed(int(c.m.customers.size())))];
    return c.m.customers[size_t(sector.customers[size_t(c.rnd.skewed(int(sector.customers.size())))])];
}

struct Totals {
    double value = 0;
    double weight = 0;
};

// The items: by the kilo ('P') or by the piece ('U', a piece product or whole boxes of one); once expedited,
// the weighed quantity and one lot per item.
Totals items(Context& c, Id order, int count, bool expedited, bool cancelled)
{
    Totals t;
    for (int i = 0; i < count; ++i) {
        const Product& p = c.m.products[size_t(c.rnd.skewed(int(c.m.products.size())))];
        const Id id = ++c.k.item;
        double quantity = 0, weight = 0, invoiced = 0, price = 0;
        std::optional<double> gross, expeditedQty, averageWeight;
        if (p.byWeight) {
            quantity = tenths(c.rnd.uniform(8, 300));
            price = money(p.pricePerKg * c.rnd.uniform(0.92, 1.08));
            weight = invoiced = quantity;
            if (expedited) {
                weight = invoiced = kilos(quantity * c.rnd.uniform(0.97, 1.03));
                expeditedQty = weight;
                gross = kilos(weight * 1.02);
            }
            t.weight += weight;
        } else {
            quantity = double(p.pieces * c.rnd.between(1, p.pieces == 1 ? 30 : 6));
            price = money(p.pricePerKg * p.pieceWeight * c.rnd.uniform(0.92, 1.08));
            invoiced = quantity;
            averageWeight = p.pieceWeight;
            if (expedited) {
                weight = kilos(quantity * p.pieceWeight * c.rnd.uniform(0.97, 1.03));
                expeditedQty = quantity;
                gross = kilos(weight * 1.03);
            }
            t.weight += expedited ? weight : quantity * p.pieceWeight;
        }
        const double discount = c.rnd.chance(0.1) ? double(c.rnd.between(1, 5)) : 0.0;
        t.value += invoiced * price * (1 - discount / 100);
        c.t.item.row(id, order, p.id, quantity, weight, invoiced, price, cancelled ? "CANCELADO" : "NORMAL", gross,
                     averageWeight, expeditedQty, discount, expedited ? 1 : 0, p.byWeight ? "P" : "U");
        if (expedited)
            c.t.lote.row(++c.k.lot, id);
    }
    return t;
}

// Cash is due at once; bank slips in one to three instalments of 14 days; in-house collection at 30 days.
// Paid around the due date, except part of the recent ones of the customers who pay late.
void receivables(Context& c, const Customer& cu, int company, Id invoice, Id number, double day, double total)
{
    const int n = cu.especie == 2 ? c.rnd.between(1, 3) : 1;
    const double part = money(total / n);
    for (int k = 1; k <= n; ++k) {
        const double due = cu.especie == 1 ? day : cu.especie == 2 ? day + 14 * k : day + 30;
        std::optional<double> paid;
        if (cu.especie == 1)
            paid = day;
        else if (due < c.today && !(cu.badPayer && due > c.today - 120 && c.rnd.chance(0.3)))
            paid = std::min(c.today, due + c.rnd.between(-2, 3));
        char title[32];
        std::snprintf(title, sizeof title, "%06lld-%d", static_cast<long long>(number), k);
        const Id id = ++c.k.receivable;
        c.t.titulo.row(id, company, cu.especie, k < n ? part : money(total - part * (n - 1)), due, cu.id, title,
                       cu.especie, paid, company);
        c.t.relacionamento.row(id, invoice);
    }
}

} // namespace

double makeOrder(Context& c, const OrderPlan& plan, std::vector<Id>* invoices)
{
    const Id id = ++c.k.order;
    const Customer& cu = customerOf(c, *plan.sector);
    const bool waiting = plan.manifest == 0;
    const bool cancelled =
        plan.state == State::Cancelled || (plan.state == State::Invoiced && c.rnd.chance(0.01));
    const bool expedited = !cancelled && (plan.state == State::Released || plan.state == State::Invoiced);
    const bool invoiced = !cancelled && plan.state == State::Invoiced;
    const double emission = waiting ? plan.day : plan.day - c.rnd.between(0, 3);

    const int count = waiting && !cancelled && c.rnd.chance(0.01) ? 0 : c.rnd.between(5, 10);
    Totals t = items(c, id, count, expedited, cancelled);
    const double promo = c.rnd.chance(0.15) ? double(c.rnd.between(1, 3)) : 0.0;
    const double granted = c.rnd.chance(0.1) ? 2.0 : 0.0;
    t.value *= (1 - promo / 100) * (1 - granted / 100);

    // Now and then the customer is closed and the order comes back for another trip.
    bool redelivery = false;
    if (invoiced && c.rnd.chance(0.005)) {
        redelivery = true;
        const Id bulletin = ++c.k.bulletin;
        c.t.boletim.row(bulletin, id, plan.company, "R");
        c.redeliveries.push_back({id, plan.manifest, bulletin, plan.company, plan.day + c.rnd.between(1, 4)});
    }

    const char* situacao = cancelled ? "C" : invoiced ? "F" : "A";
    std::optional<Id> place;
    if (!cu.places.empty() && c.rnd.chance(0.5))
        place = c.rnd.pick(cu.places);
    std::optional<double> preference;
    if (waiting && c.rnd.chance(0.05))
        preference = c.today + c.rnd.between(1, 4);
    std::optional<Id> manifest;
    std::optional<double> inclusion;
    const char* includedBy = "";
    if (!waiting) {
        manifest = plan.manifest;
        inclusion = plan.inclusion;
        includedBy = c.rnd.pick(officeUsers());
    }
    c.t.pedido.row(id, plan.company, ++c.k.orderNumber[plan.company], emission, manifest, plan.position,
                   expedited ? 1 : 0, redelivery ? 1 : 0, c.rnd.chance(0.03) ? 2 : 1, cu.id,
                   c.rnd.chance(0.95) ? "L" : "A", situacao, cu.region, place, cu.rep, cu.especie, emission,
                   (waiting ? plan.day + c.rnd.between(1, 3) : plan.day + 1), preference,
                   c.rnd.chance(0.2) ? c.rnd.pick(orderRemarks()) : "",
                   c.rnd.chance(0.05) ? "Mercadoria conforme tabela de preços vigente" : "", promo, granted, 0.0, 0,
                   includedBy, inclusion, plan.modality);
    if (plan.export_)
        c.t.container.row(++c.k.container, id, "MSCU" + digits(c.rnd, 7), digits(c.rnd, 8), "SIF" + digits(c.rnd, 6));

    if (invoiced) {
        const Id invoice = ++c.k.invoice;
        const Id number = ++c.k.invoiceNumber[plan.company];
        c.t.nota.row(invoice, plan.company, number, plan.day, plan.manifest, id, "I");
        receivables(c, cu, plan.company, invoice, number, plan.day, money(t.value));
        if (invoices)
            invoices->push_back(invoice);
    }
    return t.weight;
}

} // namespace suitedb::generator
