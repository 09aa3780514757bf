// The credit-limit requests of a working day: a few customers ask for a higher limit, from an order, by hand
// or by telemarketing; the older ones are decided (approved, at times for less, or refused), those of the
// last days still pending or being assessed.
#include "suitedb/generator/Calendar.h"
#include "suitedb/generator/History.h"
#include "suitedb/generator/Names.h"

namespace suitedb::generator {

void makeCreditRequests(Context& c, double day)
{
    static const char* const kReasons[] = {"Aumento do volume de compras", "Pedido acima do limite",
                                           "Abertura de nova loja", "Compras de fim de ano",
                                           "Cliente com bom histórico de pagamento"};
    const int age = int(c.today - day);
    double next = day + 1;
    while (!isWorkingDay(next, c.today))
        ++next;
    // The last day whose requests are all decided refuses one when chance refused none before, so that every
    // history, a week's too, has each state of a request whatever day it ends on.
    const bool lastDecidedDay = age >= 3 && c.today - next < 3;
    for (int i = c.rnd.between(2, 8); i > 0; --i) {
        const Customer& cu = c.m.customers[size_t(c.rnd.skewed(int(c.m.customers.size())))];
        const double made = at(day, c.rnd.between(7, 17), c.rnd.between(0, 59));
        const double before = 1000.0 * c.rnd.between(5, 150);
        const double asked = before + 5000.0 * c.rnd.between(1, 10);
        const double u = c.rnd.uniform();
        const char* origin = u < 0.6 ? "PD" : u < 0.85 ? "MA" : "TE";
        const char* state = age >= 3   ? (c.rnd.chance(0.75) ? "A" : "C")
                            : age >= 1 ? (c.rnd.chance(0.5) ? "E" : "A")
                                       : "P";
        if (lastDecidedDay && i == 1 && !c.creditRefused)
            state = "C";
        c.creditRefused = c.creditRefused || *state == 'C';
        const bool decided = *state == 'A' || *state == 'C';
        if (!decided) {
            c.t.solicitacao.row(++c.k.creditRequest, cu.id, made, c.rnd.pick(officeUsers()), asked,
                                kReasons[c.rnd.below(5)], state, origin, null, before, null, null, "", null, "", null,
                                "");
            continue;
        }
        const double decidedAt = made + c.rnd.between(1, 48) / 24.0;
        const double approved = *state == 'C' ? 0.0 : c.rnd.chance(0.7) ? asked : asked - 5000;
        c.t.solicitacao.row(++c.k.creditRequest, cu.id, made, c.rnd.pick(officeUsers()), asked,
                            kReasons[c.rnd.below(5)], state, origin, decidedAt, before, approved, asked, "", Id(1),
                            state, decidedAt, "GERENTE");
    }
}

} // namespace suitedb::generator
