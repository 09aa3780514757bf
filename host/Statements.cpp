/*
 * Passes the three sources' list functions, uncalled, to gather for joining.
 */
#include "Statements.h"

namespace host::catalogue {

StatementList all() { return platform::data::gather({HostDatabase, ScreenPath, TF_Fretes_CTRC}); }

} // namespace host::catalogue
