// One working day: 100 to 200 manifests of the two companies, in every state by their age, some with a
// master, a freight manifest or a transshipment sub-manifest, each with its orders, weighing, traceability
// message and, once back, its closing; re-deliveries taken out again; the open orders of the last days.
#include "suitedb/generator/History.h"
#include "suitedb/generator/Names.h"

#include <algorithm>
#include <cstdio>

namespace suitedb::generator {

namespace {

// One manifest while it is being built: transport, orders and weigh fill or read it, then write
// stores it as a row. The sector, vehicle and carrier pointers lead into the vectors of c.m, so
// those must not grow or move while a day is made.
struct Manifest {
    Id id = 0;
    int company = 1;
    double day = 0;
    double created = 0;
    State state = State::Assembly;
    const Sector* sector = nullptr;
    // In master, freight and the helpers 0 stands for none; write turns it into a null.
    Id master = 0;
    Id freight = 0;
    bool sub = false;
    bool hasSub = false;
    bool own = true;
    bool export_ = false;
    Vehicle* vehicle = nullptr;
    const Carrier* carrier = nullptr;
    std::string plate;
    std::string uf;
    Id driver = 0;
    Id helper = 0;
    Id helper2 = 0;
    int modality = 0;
    double weight = 0;
    // First and last key are both inclusive, and removals draws from the range; both stay 0 on a
    // cancelled manifest, which gets no orders.
    Id firstOrder = 0;
    Id lastOrder = 0;
    int orders = 0;
};

// One draw is cut at rising thresholds, so each share is the gap between two of them. At age 1
// that gives 3% cancelled, 82% invoiced, 10% released and 5% in assembly; a draw of 0.90 is
// Released at age 1 but still Assembly at age 0.
State stateByAge(Random& r, int age)
{
    const double u = r.uniform();
    if (age >= 2)
        return u < 0.03 ? State::Cancelled : State::Invoiced;
    if (age == 1)
        return u < 0.03 ? State::Cancelled : u < 0.85 ? State::Invoiced : u < 0.95 ? State::Released : State::Assembly;
    return u < 0.04 ? State::Cancelled : u < 0.30 ? State::Invoiced : u < 0.55 ? State::Released : State::Assembly;
}

// The distributor (company 2) serves the south-east only.
const Sector& sectorFor(Context& c, int company)
{
    int total = 0;
    for (const Sector& s : c.m.sectors)
        if (company == 1 || s.southEast)
            total += s.weight;
    // A draw by weight: each sector takes as many of the numbers below the total as its weight.
    // With weights 3, 1 and 2 a draw of 4 passes the first (1 left), passes the second (0 left)
    // and falls on the third.
    int draw = c.rnd.below(total);
    for (const Sector& s : c.m.sectors) {
        // Must skip exactly the sectors left out of the total above, or the draw would be used up
        // by weights it does not cover.
        if (company != 1 && !s.southEast)
            continue;
        if (draw < s.weight)
            return s;
        draw -= s.weight;
    }
    return c.m.sectors.front();
}

const char* user(Context& c) { return c.rnd.pick(officeUsers()); }

std::string clock(double when)
{
    // The fraction of the day in minutes, rounded to the nearest: .354167 gives 510, so 08:30. The
    // modulo turns a time that rounds up to 1440 into 00:00 instead of 24:00.
    const int minutes = int((when - std::int64_t(when)) * 1440 + 0.5) % 1440;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
    return buf;
}

// Chooses between the own fleet (70% of company 1's loads, 40% of company 2's) and a carrier, and
// copies plate, state and driver from the choice. It runs before orders, which passes the modality
// on to each order.
void transport(Context& c, Manifest& m)
{
    m.own = c.rnd.chance(m.company == 1 ? 0.7 : 0.4);
    if (m.own) {
        m.vehicle = &c.rnd.pick(c.m.vehicles);
        m.plate = m.vehicle->plate;
        m.uf = m.vehicle->uf;
        m.driver = m.vehicle->driver;
        m.helper = m.vehicle->helper;
        if (c.rnd.chance(0.2))
            m.helper2 = 2001 + c.rnd.below(80);
    } else {
        m.carrier = &c.rnd.pick(c.m.carriers);
        m.plate = c.rnd.chance(0.5) ? m.carrier->plate : plate(c.rnd);
        m.uf = c.rnd.chance(0.8) ? "MS" : "SP";
        m.driver = m.carrier->driver;
    }
    const double u = c.rnd.uniform();
    // Company 1 draws 80% modality 0, 15% modality 1 and 5% modality 9; company 2 draws 85%
    // modality 1 and the rest 0. In write 0 becomes CIF, 1 becomes FOB and 9 an empty text.
    m.modality = m.company == 1 ? (u < 0.8 ? 0 : u < 0.95 ? 1 : 9) : (u < 0.85 ? 1 : 0);
}

void orders(Context& c, Manifest& m, int count, std::vector<Id>& invoices)
{
    // The key range is read off the shared counter before and after the loop, so nothing else may
    // take order keys in between.
    m.firstOrder = c.k.order + 1;
    for (int i = 1; i <= count; ++i) {
        OrderPlan p;
        p.company = m.company;
        p.manifest = m.id;
        p.position = i;
        p.day = m.day;
        p.state = m.state;
        p.sector = m.sector;
        p.modality = m.modality;
        p.inclusion = m.created + c.rnd.between(5, 120) / 1440.0;
        p.export_ = m.export_;
        // The load's weight is the sum of what makeOrder returns, so weigh gives a true figure
        // only after this loop. The invoices are gathered in the company's list for the day's
        // freight bills.
        m.weight += makeOrder(c, p, &invoices);
    }
    m.lastOrder = c.k.order;
    m.orders = count;
}

Id weigh(Context& c, const Manifest& m)
{
    const Id id = ++c.k.weighing;
    const double tare = kilos(m.vehicle ? m.vehicle->tare : c.rnd.uniform(7000, 16000));
    // The scale shows 2% more than the orders' weights: 10000 kg of orders on a tare of 8000 gives
    // a net of 10200 and a gross of 18200.
    const double net = kilos(m.weight * 1.02);
    const double tareAt = m.created + c.rnd.between(40, 120) / 1440.0;
    const double grossAt = tareAt + c.rnd.between(60, 180) / 1440.0;
    c.t.pesagem.row(id, 1, m.company, tareAt, tare, kilos(tare + net), 0, m.plate, tareAt, m.uf, grossAt, net);
    return id;
}

// Stores the finished manifest with whatever its state and age call for; an optional left empty
// goes in as null. It comes after orders and weigh, whose results it needs, and it moves the
// vehicle's odometer on, so it must run once for each manifest.
void write(Context& c, Manifest& m, std::optional<Id> weighing)
{
    const int age = int(c.today - m.day);
    const bool cancelled = m.state == State::Cancelled;
    // Invoiced counts as released too, so the released fields are filled for both states.
    const bool released = m.state == State::Released || m.state == State::Invoiced;
    const bool invoiced = m.state == State::Invoiced;
    const double departure = m.created + c.rnd.between(150, 300) / 1440.0;

    // Stays empty for company 2 on its own vehicle.
    std::optional<Id> carrier;
    if (m.carrier)
        carrier = m.carrier->id;
    else if (m.company == 1)
        carrier = 1; // the company's own carrier
    const bool monitored = m.company == 1 && (m.carrier ? m.carrier->monitoring : true);
    const char* status = "";
    // An invoiced load is always sent to monitoring, as A, M or C at 90%, 8% and 2%; one only
    // released is sent half the time. A non-empty status then decides whether protocol, time and
    // user are filled.
    if (monitored && invoiced) {
        const double u = c.rnd.uniform();
        status = u < 0.9 ? "A" : u < 0.98 ? "M" : "C";
    } else if (monitored && released && c.rnd.chance(0.5)) {
        status = "A";
    }
    const bool sent = *status != '\0';
    // Wrapped in a string because comparing two character pointers would compare addresses, not
    // text.
    const bool monitoringCancelled = std::string(status) == "C";

    // Back from the trip: odometer, advance, closing.
    std::optional<double> returned, closedAt, financeAt, seenAt, advance;
    std::optional<std::int64_t> kmStart, kmEnd;
    const char* closedBy = "";
    const char* seenBy = "";
    // Two days of age keep the day of return, one or two days after the load's, from lying past
    // today. The 5% left out stay without return and closing.
    if (invoiced && age >= 2 && c.rnd.chance(0.95)) {
        returned = at(m.day + c.rnd.between(1, 2), c.rnd.between(14, 20));
        closedAt = *returned + c.rnd.between(30, 240) / 1440.0;
        // Cutting off the time and adding one gives the midnight after the closing: 45000.7
        // becomes 45001.0.
        financeAt = std::int64_t(*closedAt) + 1.0;
        closedBy = user(c);
        if (m.vehicle) {
            // The odometer lives in the shared vehicle, so its next closed trip starts at the
            // reading where this one ends.
            kmStart = m.vehicle->km;
            m.vehicle->km += c.rnd.between(80, 900);
            kmEnd = m.vehicle->km;
        }
        if (c.rnd.chance(0.3))
            advance = money(c.rnd.uniform(100, 600));
        if (c.rnd.chance(0.5)) {
            seenAt = *closedAt + 1;
            seenBy = user(c);
        }
    }

    const std::string seal = released ? digits(c.rnd, 8) : std::string();
    const std::string dock = released ? "Doca " + std::to_string(c.rnd.between(1, 12)) : std::string();
    const std::string trailer = m.vehicle && m.vehicle->trailer ? plate(c.rnd) : std::string();
    const std::string container = m.export_ ? "MSCU" + digits(c.rnd, 7) : std::string();
    const std::string agencySeal = m.export_ ? digits(c.rnd, 10) : std::string();
    const std::string protocol = sent ? "VG" + digits(c.rnd, 10) : std::string();
    const char* remark = cancelled ? "" : c.rnd.chance(0.3) ? c.rnd.pick(manifestRemarks()) : "";

    // The values are bound by position and must keep the order of the prepared insert's columns.
    c.t.romaneio.row(
        m.id, m.company, m.master ? std::optional<Id>(m.master) : std::nullopt, weighing, cancelled ? "C" : "A",
        m.created, cancelled ? std::nullopt : std::optional<double>(m.day), released ? clock(departure) : "", remark,
        c.rnd.chance(0.05) ? "Produto inspecionado pelo SIF" : "", m.export_ ? 1 : 0,
        m.modality == 0   ? "CIF"
        : m.modality == 1 ? "FOB"
                          : "",
        cancelled ? 0.0 : money(c.rnd.uniform(250, 2500)), m.modality, m.own ? "PR" : "TE", carrier,
        m.vehicle ? std::optional<Id>(m.vehicle->id) : std::nullopt, m.plate, m.uf, trailer, m.driver,
        m.helper ? std::optional<Id>(m.helper) : std::nullopt, m.helper2 ? std::optional<Id>(m.helper2) : std::nullopt,
        m.sector->region, m.export_ ? "MSC Santos Express" : "", seal, container, agencySeal, dock, released ? 1 : 0,
        invoiced ? 1 : 0, m.freight ? std::optional<Id>(m.freight) : std::nullopt, m.hasSub ? 1 : 0, m.sub ? 1 : 0, "L",
        m.export_ ? std::optional<Id>(1) : std::nullopt, m.sector->id, c.rnd.chance(0.9) ? 2 : 1,
        cancelled ? std::optional<double>(m.created + c.rnd.between(30, 300) / 1440.0) : std::nullopt,
        cancelled ? user(c) : "", cancelled ? std::optional<Id>(c.rnd.between(1, 3)) : std::nullopt, status,
        sent ? std::optional<double>(departure) : std::nullopt, sent ? user(c) : "",
        monitoringCancelled ? std::optional<double>(departure + 0.1) : std::nullopt, monitoringCancelled ? user(c) : "",
        protocol, seenBy, seenAt, closedBy, closedAt, kmStart, kmEnd, advance, returned, financeAt);

    // An invoiced load at least a day old always gets E; the other released ones get E or P
    // evenly.
    if (m.company == 1 && released)
        c.t.safetrace.row(++c.k.safetrace, m.id, invoiced && age >= 1 ? "E" : c.rnd.chance(0.5) ? "E" : "P");
    if (m.export_)
        c.t.certificado.row(++c.k.certificate, m.id, digits(c.rnd, 6));
}

// A transshipment: part of the load goes on a second vehicle under a sub-manifest of the same state.
void subManifest(Context& c, const Manifest& master, std::vector<Id>& invoices)
{
    // The copy keeps the day, state and sector of the master; what belongs to the master alone is
    // reset. Without the weight set to 0 the sub-manifest would count the master's orders as well
    // as its own.
    Manifest s = master;
    s.id = ++c.k.manifest;
    s.sub = true;
    s.hasSub = false;
    s.master = master.id;
    s.freight = 0;
    s.export_ = false;
    s.weight = 0;
    s.created = master.created + c.rnd.between(20, 90) / 1440.0;
    transport(c, s);
    orders(c, s, c.rnd.between(1, 4), invoices);
    write(c, s, std::nullopt);
}

// Orders moved here from another manifest of the day, with the reason.
void removals(Context& c, const std::vector<Manifest>& ms, const Manifest& m)
{
    // The caller adds m to ms only afterwards, so the manifest drawn as the source is always a
    // different one.
    if (m.orders == 0 || ms.empty() || !c.rnd.chance(0.06))
        return;
    const Manifest& from = c.rnd.pick(ms);
    const Id order = m.firstOrder + c.rnd.below(int(m.lastOrder - m.firstOrder + 1));
    c.t.remocao.row(++c.k.removal, order, from.id, c.rnd.between(1, 3), user(c),
                    m.created + c.rnd.between(1, 60) / 1440.0);
}

// Re-deliveries whose day has come go out on a manifest of the day; the others keep waiting.
void redeliveries(Context& c, int company, double day, const std::vector<Manifest>& ms)
{
    std::vector<const Manifest*> open;
    for (const Manifest& m : ms)
        if (m.state != State::Cancelled)
            open.push_back(&m);
    // With every manifest of the day cancelled the queue is left as it is, to be tried again on a
    // later day.
    if (open.empty())
        return;
    // The same test picks the entries to write and those to erase, so that none is dropped
    // unwritten or sent out twice.
    auto ready = [&](const PendingRedelivery& r) { return r.company == company && r.readyDay <= day; };
    for (const PendingRedelivery& r : c.redeliveries) {
        if (!ready(r))
            continue;
        const Manifest& m = *c.rnd.pick(open);
        c.t.controle.row(++c.k.delivery, r.order, r.manifest, m.id, m.state == State::Invoiced ? "F" : "P", r.bulletin);
        c.t.redelivery.row(m.id, r.manifest, m.orders + 1, user(c), m.created + c.rnd.between(5, 60) / 1440.0, r.order);
    }
    c.redeliveries.erase(std::remove_if(c.redeliveries.begin(), c.redeliveries.end(), ready), c.redeliveries.end());
}

// Builds the manifests one at a time, in a fixed order: transport, orders, weighing, row.
// Sub-manifests never enter ms, so they are not drawn as masters, removal sources or carriers of
// re-deliveries.
void companyDay(Context& c, double day, int company, int count, std::vector<Id>& invoices)
{
    const int age = int(c.today - day);
    std::vector<Manifest> ms;
    ms.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Manifest m;
        m.id = ++c.k.manifest;
        m.company = company;
        m.day = day;
        m.state = stateByAge(c.rnd, age);
        m.created = at(day, c.rnd.between(5, 10), c.rnd.between(0, 59));
        m.sector = &sectorFor(c, company);
        transport(c, m);
        const bool cancelled = m.state == State::Cancelled;
        m.export_ = company == 1 && !cancelled && c.rnd.chance(0.01);
        if (!cancelled) {
            // Only live manifests without a master or freight link of their own can be linked to,
            // which keeps these links one level deep. The pointers serve this round only, since
            // adding to ms may move its elements.
            std::vector<const Manifest*> roots;
            for (const Manifest& o : ms)
                if (o.state != State::Cancelled && !o.master && !o.freight)
                    roots.push_back(&o);
            if (!roots.empty() && c.rnd.chance(0.04))
                m.master = c.rnd.pick(roots)->id;
            else if (!roots.empty() && c.rnd.chance(0.04))
                m.freight = c.rnd.pick(roots)->id;
            // Most loads carry 10 to 29 orders; a few long routes about 40.
            orders(c, m, c.rnd.chance(0.05) ? c.rnd.between(35, 45) : c.rnd.between(10, 29), invoices);
            if (c.rnd.chance(0.03)) {
                // Set before write, so that the master's row carries the flag.
                m.hasSub = true;
                subManifest(c, m, invoices);
            }
        }
        std::optional<Id> weighing;
        if ((m.state == State::Released || m.state == State::Invoiced) && c.rnd.chance(0.85))
            weighing = weigh(c, m);
        write(c, m, weighing);
        removals(c, ms, m);
        ms.push_back(std::move(m));
    }
    // Waits for the whole day's list, so that a re-delivery can go on any manifest not cancelled.
    redeliveries(c, company, day, ms);
}

// Orders of the last days still waiting for a load, and the few cancelled before they got one.
void waitingOrders(Context& c, double day, int company, int open, int cancelled)
{
    // The first open orders are left in assembly, the rest are cancelled: with 100 and 2, numbers
    // 100 and 101 are the cancelled ones. They pass no invoice list.
    for (int i = 0; i < open + cancelled; ++i) {
        OrderPlan p;
        p.company = company;
        p.day = day;
        p.state = i < open ? State::Assembly : State::Cancelled;
        p.sector = &sectorFor(c, company);
        p.modality = company == 1 ? 0 : 1;
        makeOrder(c, p, nullptr);
    }
}

} // namespace

// Makes everything dated on one day, and nothing on a Sunday unless it is today. Keys, odometers
// and the re-delivery queue carry over between calls, while the random stream starts anew: one
// more draw shifts the rest of its day but not the stream of another.
void makeDay(Context& c, double day)
{
    if (!isWorkingDay(day, c.today))
        return;
    // Each day draws from its own stream, so that a day has the same shape whatever the size of the history
    // behind it (a week and three years made on one day share their last days' counts).
    c.rnd = Random(c.seed + (std::uint64_t(std::int64_t(day)) << 32));
    const bool waiting = workingDaysSince(day, c.today) <= 2; // a Monday still has Saturday's and Friday's
    const int total = c.rnd.between(100, 200);
    // Seven tenths go to company 1, rounded to the nearest: of 101 manifests it gets 712 / 10 = 71
    // and company 2 the other 30, so the total is kept.
    const int first = (total * 7 + 5) / 10;
    for (int company = 1; company <= 2; ++company) {
        std::vector<Id> invoices;
        companyDay(c, day, company, company == 1 ? first : total - first, invoices);
        const int open = waiting ? (company == 1 ? c.rnd.between(100, 160) : c.rnd.between(40, 70)) : 0;
        waitingOrders(c, day, company, open, c.rnd.between(1, 3));
        // Comes after companyDay, which fills the list; a new list for each company keeps their
        // invoices apart.
        makeFreightBills(c, day, company, invoices);
    }
    makeCreditRequests(c, day);
}

} // namespace suitedb::generator
