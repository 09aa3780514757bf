#pragma once
// Parameter values of the day of a generated database, by name, for its plan check: today's manifest of
// company 1 in assembly with about 40 orders, the first order on its load with its first item, the order's
// customer, agent, region, table and condition, the manifest's vehicle and crew, today's dates, the demo
// user. A name of no row of the day stays NULL.
#include "platform/data/QueryPlan.h"

namespace platform::data {
class Session;
}

namespace statements {

platform::data::PlanValues dayValues(platform::data::Session& session);

} // namespace statements
