#pragma once
// The day loop of the generator: each working day's manifests of both companies with their orders, items,
// invoices, receivables, weighings and re-deliveries; the freight bills; the open orders of the last days.
#include "suitedb/generator/Context.h"

namespace suitedb::generator {

// Where a manifest stands: in assembly, released for invoicing, invoiced, cancelled.
enum class State { Assembly, Released, Invoiced, Cancelled };

struct OrderPlan {
    int company = 1;
    Id manifest = 0; // 0: waiting for a load
    int position = 0;
    double day = 0; // of the load, or of the order when it waits
    State state = State::Assembly;
    const Sector* sector = nullptr;
    int modality = 0;
    double inclusion = 0; // when the order was put on the manifest
    bool export_ = false;
};

// The most an order of the history can be worth (the sum of its items' values, as the order screens add
// them up): every item of the dearest product at the most the items are drawn to.
double largestOrderValue(const std::vector<Product>& products);

// One order with its items (and their lots once expedited); on an invoiced manifest also its invoice, the
// invoice's receivables and, now and then, a return bulletin that sends it out again. Returns the net kg.
double makeOrder(Context& c, const OrderPlan& plan, std::vector<Id>* invoices);

// One working day of both companies.
void makeDay(Context& c, double day);

// The credit-limit requests customers file on one working day.
void makeCreditRequests(Context& c, double day);

// The road freight bills of one company's day: cattle brought in from farms, meat taken to customers.
void makeFreightBills(Context& c, double day, int company, const std::vector<Id>& invoices);

} // namespace suitedb::generator
