#pragma once
// The statement catalogue: every folder's list of the statements it runs, and the host's.
#include "platform/data/StatementCatalog.h"

namespace statements {

platform::data::StatementList catalogue();

} // namespace statements
