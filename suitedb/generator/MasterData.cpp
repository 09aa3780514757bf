// The registers behind the history: cities, sales regions and representatives, delivery sectors, a few
// thousand customers, products, the fleet with its drivers, carriers, cattle farmers, and the customers'
// returned cheques and block history.
#include "suitedb/generator/Context.h"
#include "suitedb/generator/Names.h"

namespace suitedb::generator {

namespace {

// Writes the register rows through the statements in c.t and keeps in c.m what the day loop later
// draws from: agents, sectors, customers, products, vehicles, carriers and farmers. makeMasterData
// runs the steps in a fixed order, because later ones read the lists of earlier ones. Keys are not
// looked up but computed from fixed bases, so the counts here must stay small enough for the
// ranges not to meet. The steps share the one random source c.rnd, so a draw added or removed
// changes the values drawn after it for the same seed.
constexpr int kCustomers = 4000;
// Drivers are numbered from 1001 and the carriers' drivers from 1201, so more than 200 vehicles
// would repeat employee codes.
constexpr int kVehicles = 120;
// Helpers' entities start at 300501 and the office users' at 300901, which leaves room for 400
// helpers.
constexpr int kHelpers = 80;
// The carriers' drivers take entities from 300301 and the helpers from 300501, so at most 200
// carriers fit.
constexpr int kCarriers = 40;
constexpr int kProducers = 200;
// Representatives are numbered on from 101 and the sales sectors' managers start at 151, so all
// regions together may have at most 50 representatives: five each with ten regions.
constexpr int kRepsPerRegion = 3;

const City& cityOf(int ibge)
{
    for (const City& c : cities())
        if (c.ibge == ibge)
            return c;
    // An unknown code falls back to the first city instead of failing, so a mistyped code in a
    // sector's plan shows up only as customers in the wrong place. The list must not be empty.
    return cities().front();
}

// An entity's row: customers and agents with the code users type and a full address, the others with a
// street and city.
struct Entity {
    Id id = 0;
    std::optional<Id> code;
    std::string name, tradeName, address, number, district, document, registration, phone;
    // Stands last so that it can be left out of the braces; agents, employees and the two
    // companies do so and get the default city of writeEntity.
    const City* city = nullptr;
};

void writeEntity(Context& c, const Entity& e)
{
    const City& city = e.city ? *e.city : cityOf(5002704);
    c.t.entidade.row(e.id, e.code, e.name, e.tradeName, 1, 0, e.address, e.number, e.district, city.ibge, city.name,
                     city.uf, postcode(city), e.document, e.registration, e.phone, e.phone);
}

void places(Context& c)
{
    for (const City& city : cities()) {
        c.t.cidadeTorva.row(city.ibge, city.name, city.uf);
        c.t.cidadeFin.row(city.ibge, city.ibge, city.name, city.uf, city.ibge);
        c.t.cep.row(postcode(city), "Centro", city.ibge, "Centro");
    }
    // Each city's anniversary, in some earlier year (only day and month count).
    Id id = 1000;
    // The date lies 730 to 2554 days back if the years drawn run from 2 to 6: at least 2 × 365
    // days and at most 6 × 365 + 364.
    for (const City& city : cities()) {
        const double day = c.today - 365 * c.rnd.between(2, 6) - c.rnd.below(365);
        c.t.feriado.row(++id, city.ibge, day, std::string("Aniversário de ") + city.name);
    }
}

// Regions 11.., each with its representatives 101..; four sales sectors 11..14, each managed by 151..154 and
// each a sales team 11..14.
void salesOrganisation(Context& c, std::vector<std::vector<Id>>& repsOfRegion)
{
    static const char* const kSalesSectors[] = {"Centro-Oeste", "Sudeste - Capital", "Sudeste - Interior", "Sul"};
    // Indexed by the region's position, so regions() may hold at most ten entries. Position 3
    // gives 1, which means sales sector 12, team 12 and manager 152.
    static const int kSalesSectorOfRegion[] = {0, 0, 0, 1, 2, 1, 0, 3, 0, 2};
    // An agent is an entity too, whose code users type in the order (20000 and the agent's code).
    const auto agent = [&c](Id code, const std::string& name) {
        // The entity and the code to type both follow from the agent's code: agent 151 is entity
        // 500151 with code 20151. The customers' codes start at 10001 and must stay below the
        // agents' codes, which begin at 20101.
        const Id entity = 500000 + code;
        Entity e{entity,
                 20000 + code,
                 name,
                 name.substr(0, name.find(' ')),
                 street(c.rnd),
                 std::to_string(c.rnd.between(10, 2999)),
                 district(c.rnd),
                 cpf(c.rnd),
                 "",
                 phone(c.rnd, "MS")};
        writeEntity(c, e);
        c.t.representante.row(code, name, entity);
        c.m.agents.push_back(code);
    };
    // Each sales sector's agents are a sales team too, whose orders the office users see: the distributor
    // (company 2) takes its orders by sales team.
    for (int s = 0; s < 4; ++s) {
        // The managers are made before the representatives, so they stand first in c.m.agents.
        agent(Id(151 + s), personName(c.rnd));
        c.t.setorVenda.row(Id(11 + s), kSalesSectors[s], Id(151 + s));
        c.t.equipeVenda.row(Id(11 + s), std::to_string(11 + s), std::string("Equipe Setor ") + kSalesSectors[s]);
        c.t.equipeMembro.row(Id(11 + s), Id(151 + s));
        for (const char* usuario : {"QUILLORA", "GERENTE"})
            c.t.equipeUsuario.row(Id(11 + s), usuario, 1);
    }
    Id rep = 100;
    for (size_t r = 0; r < regions().size(); ++r) {
        c.t.regiao.row(Id(11 + r), regions()[r], Id(11 + kSalesSectorOfRegion[r]));
        // The manager of the sales sector is linked to the region as well, next to its own
        // representatives.
        c.t.regiaoRepresentante.row(Id(151 + kSalesSectorOfRegion[r]), Id(11 + r));
        // Pushed in the order of the regions, as is repsOfRegion below; customers() finds both at
        // the region's id less 11.
        c.m.teamOfRegion.push_back(Id(11 + kSalesSectorOfRegion[r]));
        repsOfRegion.emplace_back();
        for (int k = 0; k < kRepsPerRegion; ++k) {
            agent(++rep, personName(c.rnd));
            c.t.regiaoRepresentante.row(rep, Id(11 + r));
            c.t.equipeMembro.row(Id(11 + kSalesSectorOfRegion[r]), rep);
            repsOfRegion.back().push_back(rep);
            // One row for each of the three kinds that customers() hands out.
            for (int especie = 1; especie <= 3; ++especie)
                c.t.especieRepres.row(rep, especie, especie == 1 ? 150.0 : especie == 2 ? 300.0 : 500.0);
        }
    }
}

void deliverySectors(Context& c)
{
    Id id = 10;
    for (const SectorPlan& plan : sectorPlans()) {
        Sector s;
        s.id = ++id;
        s.region = 11 + plan.region;
        s.weight = plan.weight;
        // True for positions 3, 4, 5 and 9, which are the regions that kSalesSectorOfRegion puts
        // in the two Sudeste sales sectors. A change to that table has to be made here too.
        s.southEast = plan.region >= 3 && plan.region != 6 && plan.region != 7 && plan.region != 8;
        // The second column goes up in tens: sector 11 gets 110, sector 12 gets 120.
        c.t.setorEntrega.row(s.id, 100 + (s.id - 10) * 10, plan.name);
        int ordem = 0;
        for (int city : plan.cities)
            c.t.setorCidade.row(s.id, city, ++ordem);
        // The sectors keep the order of sectorPlans(), because customers() uses one index for both
        // lists.
        c.m.sectors.push_back(s);
    }
}

void customers(Context& c, const std::vector<std::vector<Id>>& repsOfRegion)
{
    static const char* const kHours[] = {"07:00 às 11:00", "08:00 às 17:00", "06:00 às 10:00", "13:00 às 18:00",
                                         "Somente pela manhã"};
    int totalWeight = 0;
    for (const Sector& s : c.m.sectors)
        totalWeight += s.weight;
    Id place = 50000;
    for (int i = 0; i < kCustomers; ++i) {
        // Sector by weight, then one of its cities.
        int draw = c.rnd.below(totalWeight);
        // Walks the sectors, taking off each weight until the draw falls inside one. With weights
        // 5, 3 and 2 a draw of 6 leaves 1 after the first sector and lands in the second. The draw
        // is below the sum of the weights, so the walk ends before the list does.
        size_t si = 0;
        while (draw >= c.m.sectors[si].weight)
            draw -= c.m.sectors[si++].weight;
        // Not const, since the customer's index is added to the sector further down.
        Sector& sector = c.m.sectors[si];
        const SectorPlan& plan = sectorPlans()[si];
        const City& city = cityOf(c.rnd.pick(plan.cities));

        Customer cu;
        cu.id = 10001 + i;
        cu.entity = 100001 + i;
        cu.city = city.ibge;
        cu.sector = sector.id;
        cu.region = sector.region;
        cu.team = c.m.teamOfRegion[size_t(sector.region - 11)];
        const auto& reps = repsOfRegion[size_t(sector.region - 11)];
        cu.rep = c.rnd.pick(reps);
        const double e = c.rnd.uniform();
        // Kind 1 goes to 20 % of the customers, kind 2 to 60 % and kind 3 to 20 %.
        cu.especie = e < 0.2 ? 1 : e < 0.8 ? 2 : 3;
        // Read again in credit(), which gives these customers their returned cheques and blocks.
        cu.badPayer = c.rnd.chance(0.03);

        const bool person = c.rnd.chance(0.08);
        std::string trade;
        const std::string name = person ? personName(c.rnd) : businessName(c.rnd, &trade);
        const std::string doc = person ? cpf(c.rnd) : cnpj(c.rnd, c.rnd.chance(0.9) ? 1 : c.rnd.between(2, 9));
        const std::string ie = person ? std::string() : stateRegistration(c.rnd);
        const std::string address = street(c.rnd);
        const std::string number = std::to_string(c.rnd.between(10, 4999));
        const std::string bairro = district(c.rnd);
        // The first word of the name; in a name without a space find returns npos and substr keeps
        // the whole.
        if (person)
            trade = name.substr(0, name.find(' '));
        writeEntity(c, {cu.entity, cu.id, name, trade, address, number, bairro, doc, ie, phone(c.rnd, city.uf), &city});
        // Cash customers pay cash; bank slips at 28 days, a few at 28/42; in-house collection at 28 days (its
        // receivables fall due at 30). Each a condition the customers' situation authorises.
        cu.condition = cu.especie == 1 ? 2 : cu.especie == 2 && c.rnd.chance(0.2) ? 3 : 1;
        cu.orderLimitMargin = 1000.0 * c.rnd.between(5, 150);
        c.t.cliente.row(cu.id, cu.entity, name, trade, person ? "F" : "J", doc, ie, city.uf, name, cu.region, cu.sector,
                        city.ibge, address, number, bairro, c.rnd.chance(0.6) ? kHours[c.rnd.below(5)] : "",
                        c.rnd.between(1, 60), 1, c.m.priceTable[1], city.name, postcode(city));
        if (c.rnd.chance(0.1))
            for (int k = c.rnd.between(1, 2); k > 0; --k) {
                // The place numbers run on across customers from 50001, so each place has its own
                // key, and the customer keeps the list of them.
                cu.places.push_back(++place);
                c.t.localEntrega.row(place, cu.id, street(c.rnd), std::to_string(c.rnd.between(10, 4999)), city.name,
                                     district(c.rnd), city.ibge);
            }
        // The size before the push is the index the customer is about to get, so this line must
        // stay ahead of the next one.
        sector.customers.push_back(int(c.m.customers.size()));
        c.m.customers.push_back(std::move(cu));
    }
}

// Bulk by the kilo, or a piece product with one to three boxes of it; one product of pack size 1 per material
// (a material of products, 'P').
void products(Context& c)
{
    static const char* const kStates[] = {"RESFRIADA", "CONGELADA", "RESFRIADA A VÁCUO"};
    Id id = 100;
    Id material = 100;
    for (const Cut& cut : cuts())
        for (const char* state : kStates) {
            // One material for each pair of cut and state, shared by the piece product and its
            // boxes.
            ++material;
            std::string base = std::string(cut.name) + " " + cut.kind + " " + state;
            c.t.material.row(material, base, "P");
            const double volume = 0.0011 + c.rnd.below(4) * 0.0001; // m3 per kg
            if (c.rnd.chance(0.5)) {
                // Bulk has a pack of 1 and a piece of 1 kg, and this material gets no piece or box
                // products.
                Product p{++id, true, 1, 1, cut.pricePerKg};
                c.t.produto.row(p.id, std::to_string(20000 + p.id), base + " KG", "KG", "KG", 1.0, 1.02, 1.0, 1,
                                material, volume, base + " KG", 1);
                c.m.products.push_back(p);
                continue;
            }
            // The weight of one piece is drawn once and used for the unit and its boxes, so a box
            // always weighs a whole number of pieces.
            const double piece = kilos(c.rnd.uniform(0.8, 6.0));
            Product unit{++id, false, 1, piece, cut.pricePerKg};
            c.t.produto.row(unit.id, std::to_string(20000 + unit.id), base + " PC", "", "PC", piece,
                            kilos(piece + 0.05), 1.0, 1, material, volume, base + " PC", 1);
            c.m.products.push_back(unit);
            static const int kBoxes[] = {4, 6, 10};
            // The sizes are taken from the front: n = 2 makes boxes of 4 and 6 pieces. n must not
            // exceed the three entries of kBoxes.
            for (int b = 0, n = c.rnd.between(1, 3); b < n; ++b) {
                const int pieces = kBoxes[b];
                Product box{++id, false, pieces, piece, cut.pricePerKg};
                const std::string name = base + " CX " + std::to_string(pieces);
                // With pieces of 2.5 kg a box of 6 is written with 15 kg and, in the next column,
                // 15.6 kg.
                c.t.produto.row(box.id, std::to_string(20000 + box.id), name, "", "CX", kilos(piece * pieces),
                                kilos(piece * pieces + 0.6), double(pieces), pieces, material, volume, name, 1);
                c.m.products.push_back(box);
            }
        }
}

// Writes one person as an entity and as an employee under the same name, and returns the
// employee's code so that the caller can store it as a driver. The user name stays empty for those
// who are not office users.
Id person(Context& c, Id code, Id entity, const char* uf, const char* username = "")
{
    const std::string name = personName(c.rnd);
    writeEntity(c, {entity, std::nullopt, name, "", street(c.rnd) + ", " + std::to_string(c.rnd.between(10, 2999)), "",
                    "", cpf(c.rnd), digits(c.rnd, 7) + " SSP/" + uf, phone(c.rnd, uf)});
    c.t.funcionario.row(code, name, username, entity, digits(c.rnd, 11));
    return code;
}

void fleet(Context& c)
{
    for (int i = 0; i < kHelpers; ++i)
        person(c, 2001 + i, 300501 + i, "MS");
    for (int i = 0; i < kVehicles; ++i) {
        Vehicle v;
        v.id = 1001 + i;
        v.plate = plate(c.rnd);
        v.uf = c.rnd.chance(0.85) ? "MS" : "SP";
        v.driver = person(c, 1001 + i, 300001 + i, v.uf.c_str());
        // Each vehicle has a driver of its own, but the 80 helpers are drawn for 120 vehicles, so
        // some of them serve several. The range must match the codes given in the loop above.
        v.helper = 2001 + c.rnd.below(kHelpers);
        const char* model = c.rnd.pick(truckModels());
        // The model's name decides the size: Carreta means a trailer and 26000, Accelo or Delivery
        // 6000, and anything else 14000.
        v.trailer = std::string(model).find("Carreta") != std::string::npos;
        const double capacity = v.trailer ? 26000
                                : std::string(model).find("Accelo") != std::string::npos
                                        || std::string(model).find("Delivery") != std::string::npos
                                    ? 6000
                                    : 14000;
        // Between 55 and 70 % of the capacity: at 14000 and 0.6 the tare is 8400.
        v.tare = capacity * c.rnd.uniform(0.55, 0.7);
        v.km = c.rnd.between(20000, 400000);
        c.t.equipamento.row(v.id, model, v.plate, c.rnd.chance(0.96) ? "A" : "I", v.uf, "P", capacity,
                            kilos(capacity / 300));
        c.t.parametroEquipamento.row(v.id, v.driver, v.helper);
        c.m.vehicles.push_back(std::move(v));
    }
    // Starts at 1, so the first office user gets no employee here; user 1 becomes employee 3001
    // and entity 300901.
    for (size_t u = 1; u < officeUsers().size(); ++u)
        person(c, Id(3000 + u), Id(300900 + u), "MS", officeUsers()[u]);
}

void carriers(Context& c)
{
    for (int i = 0; i < kCarriers; ++i) {
        Carrier k;
        k.id = 11 + i;
        k.plate = plate(c.rnd);
        k.monitoring = c.rnd.chance(0.6);
        k.driver = person(c, 1201 + i, 300301 + i, "MS");
        const Id entity = 200001 + i;
        k.entity = entity;
        const std::string name = carrierName(c.rnd);
        const std::string doc = cnpj(c.rnd);
        // Only the first 12 cities are drawn from, so the order of cities() matters and it must
        // hold at least that many.
        const City& city = cities()[size_t(c.rnd.below(12))];
        const std::string address = street(c.rnd) + ", " + std::to_string(c.rnd.between(10, 4999));
        const std::string tel = phone(c.rnd, city.uf);
        writeEntity(c, {entity, std::nullopt, name, "", address, "", "", doc, stateRegistration(c.rnd), tel, &city});
        const double capacity = c.rnd.chance(0.5) ? 14000 : 26000;
        c.t.transportadora.row(k.id, name, address, city.ibge, doc, tel, k.id, entity, k.monitoring ? 1 : 0,
                               c.rnd.chance(0.3) ? 1 : 0, k.plate, city.uf, capacity, kilos(capacity / 300));
        c.m.carriers.push_back(std::move(k));
    }
}

void producers(Context& c)
{
    static const char* const kFarms[] = {"Fazenda Santa Luzia", "Fazenda Boa Vista",    "Fazenda São João",
                                         "Sítio Boa Esperança", "Fazenda Três Barras",  "Fazenda Campo Alegre",
                                         "Fazenda Água Limpa",  "Estância Santa Clara", "Fazenda Primavera",
                                         "Fazenda Bela Vista"};
    for (int i = 0; i < kProducers; ++i) {
        const Id entity = 400001 + i;
        const City& city = cities()[size_t(c.rnd.below(20))]; // the farms lie in Mato Grosso do Sul
        const std::string name = personName(c.rnd);
        writeEntity(c, {entity, std::nullopt, name, "", "Zona Rural", "", "", cpf(c.rnd), digits(c.rnd, 7) + " SSP/MS",
                        phone(c.rnd, "MS"), &city});
        const Id farm = 1001 + i;
        c.t.propriedade.row(farm, entity, kFarms[c.rnd.below(10)], city.ibge, stateRegistration(c.rnd),
                            c.rnd.chance(0.2) ? cnpj(c.rnd) : "");
        // The farmer and the farm are pushed together and so share an index, which
        // makeFreightBills relies on when it draws one number for both.
        c.m.producers.push_back(entity);
        c.m.producerFarms.push_back(farm);
    }
    static const char* const kCompanies[] = {"", "FRIGORÍFICO QUILLORA LTDA", "QUILLORA DISTRIBUIDORA DE CARNES S.A."};
    // The lists are indexed by company number, 1 or 2, and entry 0 only fills the gap.
    // transportOrders() and the freight bills read the entities from here.
    c.m.companyEntity = {0, 900001, 900002};
    for (int company = 1; company <= 2; ++company)
        writeEntity(c, {c.m.companyEntity[size_t(company)], std::nullopt, kCompanies[company], "",
                        "Rodovia BR-163, km 470", "", "", company == 1 ? "12.345.678/0001-90" : "23.456.789/0001-01",
                        stateRegistration(c.rnd), "(67) 3303-1000"});
}

// Returned cheques and lifted blocks of the customers who pay late; paid cheques of a few others.
void credit(Context& c)
{
    c.t.motivoDevolucao.row(11, "Cheque sem fundos - primeira apresentação");
    c.t.motivoDevolucao.row(12, "Cheque sem fundos - segunda apresentação");
    c.t.motivoDevolucao.row(21, "Cheque sustado ou revogado");
    for (const Customer& cu : c.m.customers) {
        if (cu.badPayer) {
            // Between none and two cheques, so a late payer may have only the block below.
            for (int k = c.rnd.between(0, 2); k > 0; --k) {
                const Id id = ++c.k.cheque;
                const double due = c.today - c.rnd.between(5, 90);
                // The null stands where a paid cheque has its date, due plus up to three days.
                c.t.cheque.row(id, cu.id, c.rnd.between(100000, 999999), due, money(c.rnd.uniform(300, 5000)), null,
                               c.rnd.chance(0.8) ? 1 : 2);
                // The cheque's first movement has no reason; the second carries one, 11 in 70 % of
                // the cases and 21 in the others.
                c.t.movimentoCheque.row(id, 1, null);
                c.t.movimentoCheque.row(id, 2, c.rnd.chance(0.7) ? 11 : 21);
            }
            // Blocked once and freed when the payment was negotiated: a customer blocked today could have
            // none of its orders changed.
            const double blocked = c.today - c.rnd.between(30, 400);
            // The block lies 30 to 400 days back and the release follows 3 to 20 days later, so
            // even in the closest case, 30 and 20, the customer has been free for 10 days. The
            // release takes the higher key.
            c.t.bloqueio.row(++c.k.blockHistory, blocked, "Títulos vencidos", "B", cu.id, "MSILVA", 1);
            c.t.bloqueio.row(++c.k.blockHistory, blocked + c.rnd.between(3, 20), "Pagamento negociado", "D", cu.id,
                             "MSILVA", 1);
        } else if (c.rnd.chance(0.05)) {
            for (int k = c.rnd.between(1, 4); k > 0; --k) {
                const Id id = ++c.k.cheque;
                // At least five days back, so that a payment up to three days late still falls
                // before today.
                const double due = c.today - c.rnd.between(5, 700);
                c.t.cheque.row(id, cu.id, c.rnd.between(100000, 999999), due, money(c.rnd.uniform(300, 5000)),
                               due + c.rnd.between(0, 3), 1);
                c.t.movimentoCheque.row(id, 1, null);
            }
        }
    }
}

// Transport-bill orders a manifest may name.
void transportOrders(Context& c)
{
    Id id = 1000;
    for (int company = 1; company <= 2; ++company)
        for (int i = 0; i < 30; ++i) {
            const double day = c.today - c.rnd.between(0, 120);
            // In the last 30 days an order is A in 80 % of the cases, else P; from 30 days back on
            // it is F in 90 %, else C.
            const char* situacao =
                day > c.today - 30 ? (c.rnd.chance(0.8) ? "A" : "P") : (c.rnd.chance(0.9) ? "F" : "C");
            // Only an order in state A carries an amount. The state is wrapped in a std::string
            // because comparing two char pointers would compare addresses, not text.
            c.t.ctePedido.row(++id, company, c.rnd.pick(c.m.carriers).entity, c.m.companyEntity[size_t(company)], day,
                              situacao, std::string(situacao) == "A" ? money(c.rnd.uniform(5000, 80000)) : 0.0);
        }
}

} // namespace

// customers() needs the representatives, teams and sectors of the two steps before it, credit()
// the customers, and transportOrders() both the carriers and the company entities that producers()
// sets.
void makeMasterData(Context& c)
{
    std::vector<std::vector<Id>> repsOfRegion;
    places(c);
    salesOrganisation(c, repsOfRegion);
    deliverySectors(c);
    customers(c, repsOfRegion);
    products(c);
    fleet(c);
    carriers(c);
    producers(c);
    credit(c);
    transportOrders(c);
    makeCommercialData(c);
}

} // namespace suitedb::generator
