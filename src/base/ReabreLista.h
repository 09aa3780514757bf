#pragma once
// A list read again on a new statement or new parameter values (a title click's order, a search's
// criterion or period). A refusal, of the new values or of the database, puts the statement and the
// parameter values from before back and opens the list on them again before the error goes on: a list is
// never left closed, so what the user does next still works on the rows shown. The error that goes on is the
// refusal's, even when the list cannot be opened again.
#include <functional>

namespace platform::data {
class Query;
}

namespace base {

// Runs `muda` (which sets the list's statement or parameters) on the list as it is, then opens it again.
void reabreLista(platform::data::Query& lista, const std::function<void()>& muda);

} // namespace base
