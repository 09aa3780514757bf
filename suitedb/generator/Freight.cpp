// The road freight bills of a day: cattle brought in from the farms (the meat packer only) and meat taken
// to customers on the day's invoices.
#include "suitedb/generator/History.h"

namespace suitedb::generator {

// Draws how many road freight bills one company gets for one day and writes each as a row of
// frete. Each pass settles the status from the day's age, then who sends what to whom, and last
// the charges that follow from the load's weight. The partners come from the lists in c.m, which
// makeMasterData must have filled, and the keys and per-company bill numbers from the counters in
// c.k.
void makeFreightBills(Context& c, double day, int company, const std::vector<Id>& invoices)
{
    const int age = int(c.today - day);
    const int count = company == 1 ? c.rnd.between(2, 6) : c.rnd.between(0, 3);
    for (int i = 0; i < count; ++i) {
        const bool cattle = company == 1 && c.rnd.chance(0.5);
        const double u = c.rnd.uniform();
        const char* situacao = age <= 2 ? (u < 0.8 ? "P" : "I") : (u < 0.95 ? "I" : u < 0.98 ? "C" : "P");
        const Carrier& carrier = c.rnd.pick(c.m.carriers);
        const Vehicle* vehicle = c.rnd.chance(0.5) ? &c.rnd.pick(c.m.vehicles) : nullptr;

        Id sender = c.m.companyEntity[size_t(company)], recipient = 0;
        std::optional<Id> farm;
        std::optional<Id> invoice;
        std::optional<double> cubic;
        int volumes = 0;
        double weight = 0, cargo = 0;
        if (cattle) {
            const int k = c.rnd.below(int(c.m.producers.size()));
            // The company moves to recipient before the farmer overwrites it as sender.
            recipient = sender;
            sender = c.m.producers[size_t(k)];
            farm = c.m.producerFarms[size_t(k)];
            volumes = c.rnd.between(18, 40);
            // One weight per head holds for the whole load: 20 head at 450 kg make 9000 kg.
            weight = volumes * double(c.rnd.between(420, 520));
            cargo = money(volumes * c.rnd.uniform(2800, 3600));
        } else {
            recipient = c.rnd.pick(c.m.customers).entity;
            // On a day without invoices the bill stays without one.
            if (!invoices.empty())
                invoice = c.rnd.pick(invoices);
            volumes = c.rnd.between(50, 600);
            weight = kilos(volumes * c.rnd.uniform(18, 25));
            cubic = kilos(weight * 0.0012);
            cargo = money(weight * c.rnd.uniform(25, 40));
        }
        // 9000 kg at 0.10 give 900 and a sec of 9; with no expenses and a toll of 50 the total is
        // 959, of which a rate of 12 takes 115.08.
        const double subtotal = money(weight * c.rnd.uniform(0.06, 0.12));
        const double sec = money(subtotal * 0.01);
        const double expenses = c.rnd.chance(0.3) ? money(c.rnd.uniform(10, 60)) : 0.0;
        const double toll = money(c.rnd.uniform(10, 90));
        const double total = money(subtotal + sec + expenses + toll);
        const double rate = c.rnd.chance(0.5) ? 12.0 : 7.0;
        const double w = c.rnd.uniform();
        // Issued on the day, without a time: the freight list asks for whole days.
        c.t.frete.row(++c.k.freight, company, ++c.k.freightNumber[company], "1", day, situacao,
                      cattle ? 6352.0 : 5353.0, sender, cattle ? 1 : 0, farm, recipient, 0, null,
                      w < 0.7   ? 0
                      : w < 0.9 ? 1
                                : 3,
                      weight, subtotal, sec, expenses, toll, 0.0, total, total, rate, money(total * rate / 100),
                      cattle ? 1 : 2, volumes, cattle ? "Cabeças" : "Caixas", weight, cubic, cargo, invoice,
                      cattle              ? "Gado para abate."
                      : c.rnd.chance(0.3) ? "Carga refrigerada a 0 °C."
                                          : "",
                      carrier.id, vehicle ? vehicle->driver : carrier.driver,
                      vehicle ? std::optional<Id>(vehicle->id) : std::nullopt,
                      vehicle && vehicle->trailer ? vehicle->plate : std::string(), "Campo Grande");
    }
}

} // namespace suitedb::generator
