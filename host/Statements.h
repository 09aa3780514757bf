#pragma once
// The statements of the host, for the statement catalogue (its test prepares each one and checks its plan):
// every source of the host that runs SQL lists it in a function declared here, and all() gathers them.
#include "platform/data/StatementCatalog.h"

namespace host::catalogue {

using platform::data::StatementList;

StatementList HostDatabase();
StatementList ScreenPath();
StatementList TF_Fretes_CTRC();

StatementList all();

} // namespace host::catalogue
