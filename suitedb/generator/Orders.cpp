// One order of the history: its items and their lots, and once invoiced its invoice, receivables and, now
// and then, the return bulletin of a re-delivery.
#include "suitedb/generator/History.h"
#include "suitedb/generator/Names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace suitedb::generator {

namespace {

// About one item in four hundred is sold under the table's price.
constexpr double kReleasedItems = 0.0025;
// Orders of about 20 items.
constexpr double kBigOrders = 0.04;
constexpr int kMostItems = 25;
// An item: 8 to 300 kg by the kilo, weighed up to 3% over; up to 30 pieces of a piece product or 6 boxes of
// a boxed one; at the table's price up to 8% over it.
constexpr double kFewestKilos = 8, kMostKilos = 300, kMostOverWeight = 1.03;
constexpr int kMostPieces = 30, kMostBoxes = 6;
constexpr double kMostOverPrice = 1.08;

double tenths(double v) { return std::round(v * 10) / 10; }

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

// What an item's price release names: the order's customer, agent, table and condition, its day and who typed it.
struct Sale {
    const Customer& customer;
    int company;
    double day;
    const char* user;
};

// A price under the table, released for the item by the office.
void release(Context& c, const Sale& s, const Product& p, Id item, double price)
{
    c.t.liberacao.row(++c.k.release, s.company, s.customer.id, s.customer.rep, c.m.priceTable[s.company],
                      s.customer.condition, p.id, p.tablePrice, price, s.day, 0.0, 0, money(p.tablePrice * 0.72), 0.0,
                      0, 1, 0, 0.0, 0, item, c.rnd.chance(0.8) ? "QUILLORA" : s.user);
}

// The items: by the kilo ('P') or by the piece ('U', a piece product or whole boxes of one), at the table's
// price or a little over it, now and then under it with a price release; once expedited, the weighed
// quantity and one lot per item.
Totals items(Context& c, const Sale& sale, Id order, int count, bool expedited, bool cancelled)
{
    Totals t;
    for (int i = 0; i < count; ++i) {
        const Product& p = c.m.products[size_t(c.rnd.skewed(int(c.m.products.size())))];
        const Id id = ++c.k.item;
        const bool released = c.rnd.chance(kReleasedItems);
        const double factor = released ? c.rnd.uniform(0.9, 0.98) : c.rnd.uniform(1.0, kMostOverPrice);
        double quantity = 0, weight = 0, invoiced = 0, price = money(p.tablePrice * factor);
        std::optional<double> gross, expeditedQty, averageWeight;
        if (p.byWeight) {
            quantity = tenths(c.rnd.uniform(kFewestKilos, kMostKilos));
            weight = invoiced = quantity;
            if (expedited) {
                weight = invoiced = kilos(quantity * c.rnd.uniform(0.97, kMostOverWeight));
                expeditedQty = weight;
                gross = kilos(weight * 1.02);
            }
            t.weight += weight;
        } else {
            quantity = double(p.pieces * c.rnd.between(1, p.pieces == 1 ? kMostPieces : kMostBoxes));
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
                     averageWeight, expeditedQty, discount, expedited ? 1 : 0, p.byWeight ? "P" : "U", p.tablePrice);
        if (expedited)
            c.t.lote.row(++c.k.lot, id);
        if (released)
            release(c, sale, p, id, price);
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

double largestOrderValue(const std::vector<Product>& products)
{
    double item = 0;
    for (const Product& p : products) {
        const double quantity = p.byWeight ? kilos(kMostKilos * kMostOverWeight)
                                           : double(p.pieces * (p.pieces == 1 ? kMostPieces : kMostBoxes));
        item = std::max(item, quantity * money(p.tablePrice * kMostOverPrice));
    }
    return kMostItems * item;
}

double makeOrder(Context& c, const OrderPlan& plan, std::vector<Id>* invoices)
{
    const Id id = ++c.k.order;
    const Customer& cu = customerOf(c, *plan.sector);
    const bool waiting = plan.manifest == 0;
    const bool cancelled = plan.state == State::Cancelled || (plan.state == State::Invoiced && c.rnd.chance(0.01));
    const bool expedited = !cancelled && (plan.state == State::Released || plan.state == State::Invoiced);
    const bool invoiced = !cancelled && plan.state == State::Invoiced;
    const double emission = waiting ? plan.day : plan.day - c.rnd.between(0, 3);
    const double created = at(emission, c.rnd.between(6, 17), c.rnd.between(0, 59)) + c.rnd.below(60) / 86400.0;
    const char* typist = c.rnd.pick(officeUsers());

    // 5 to 10 items; a few big customers' orders about 20; now and then a waiting order not typed yet.
    const int count = waiting && !cancelled && c.rnd.chance(0.01) ? 0
                      : c.rnd.chance(kBigOrders)                  ? c.rnd.between(15, kMostItems)
                                                                  : c.rnd.between(5, 10);
    Totals t = items(c, {cu, plan.company, emission, typist}, id, count, expedited, cancelled);
    // An order is closed once typed; a quarter of the waiting ones are still being typed.
    const bool open = count == 0 || (waiting && !cancelled && c.rnd.chance(0.25));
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
    std::optional<double> invoicedAt, cancelledAt;
    if (invoiced)
        invoicedAt = at(plan.day, c.rnd.between(10, 20), c.rnd.between(0, 59));
    if (cancelled)
        cancelledAt = std::max(created, at(plan.day, c.rnd.between(8, 18)));
    c.t.pedido.row(id, plan.company, ++c.k.orderNumber[plan.company], emission, manifest, plan.position,
                   expedited ? 1 : 0, redelivery ? 1 : 0, c.rnd.chance(0.03) ? 2 : 1, cu.id,
                   c.rnd.chance(0.95) ? "L" : "A", situacao, cu.region, place, cu.rep, cu.especie, emission,
                   (waiting ? plan.day + c.rnd.between(1, 3) : plan.day + 1), preference,
                   c.rnd.chance(0.2) ? c.rnd.pick(orderRemarks()) : "",
                   c.rnd.chance(0.05) ? "Mercadoria conforme tabela de preços vigente" : "", promo, granted, 0.0, 0,
                   includedBy, inclusion, plan.modality, c.m.priceTable[plan.company], cu.condition, created, typist,
                   typist, "H", "I", plan.modality == 1 ? "F" : "C", "S/N", 0.0, 0.0, open ? 0 : 1, invoicedAt,
                   plan.company == 2 ? std::optional<Id>(cu.team) : std::nullopt, cancelledAt, cancelled ? typist : "");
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
