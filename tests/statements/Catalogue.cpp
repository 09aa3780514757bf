/*
 * Joins the separate statement lists of the folders and of the host into the single list that
 * catalogue() returns.
 */
#include "statements/Catalogue.h"

#include "approvals/Statements.h"
#include "base/Statements.h"
#include "frame/Statements.h"
#include "freightprint/Statements.h"
#include "host/Statements.h"
#include "lookups/Statements.h"
#include "manifests/Statements.h"
#include "orders/Statements.h"

namespace statements {

// One line per folder that runs SQL.
platform::data::StatementList catalogue()
{
    // A folder left out here still compiles, but its statements are absent from the result; a new
    // one needs both its include and its entry.
    return platform::data::gather({frame::catalogue::all, base::catalogue::all, lookups::catalogue::all,
                                   orders::catalogue::all, manifests::catalogue::all, approvals::catalogue::all,
                                   freightprint::catalogue::all, host::catalogue::all});
}

} // namespace statements
