/*
 * Gathers the module's SQL statements, which at present come from ColmistoEdition alone.
 */
#include "freightprint/Statements.h"

namespace freightprint::catalogue {

StatementList all() { return platform::data::gather({ColmistoEdition}); }

} // namespace freightprint::catalogue
