#pragma once
// What a statement's plan may not do on years of history: read a large table of the suite whole, or match
// most of it by a search, inside a correlated sub-select or a join, or at all in a statement that runs each
// time its screen opens. The large tables and the few reads allowed (each with its reason) are listed in
// PlanRules.cpp.
#include "platform/data/QueryPlan.h"
#include "platform/data/StatementCatalog.h"

#include <QString>
#include <QStringList>

namespace statements {

// The tables that grow with the years ("TORVA_VEN.PEDIDO").
const QStringList& largeTables();

class SearchProbe;

// The full reads of large tables in this plan that the rules refuse, one line each
// ("TORVA_VEN.ROMANEIO read whole (SCAN RF) in a correlated sub-select"); with a probe of a database of
// years, also the searches that match most of a large table with the statement's values.
QStringList refusedReads(const platform::data::CatalogStatement& statement, const platform::data::StatementPlan& plan,
                         SearchProbe* probe = nullptr);

// The searches of large tables in this plan that walk more index entries as the history grows while the
// rows they keep do not, one line each ("TORVA_VEN.PEDIDO walked 1136 index entries to keep 350 rows on years
// of history, 510 to keep 350 on a week (SEARCH P USING INDEX ...)"): each counted on a database of a week's
// history and on one of years with the values of its day; refused when, on years, it leaves more entries than
// it keeps rows, and more than twice what it left on a week (in proportion to what it keeps). An entry that
// the conditions on the index's own columns pass over counts: it is walked all the same.
QStringList growingReads(const platform::data::CatalogStatement& statement, const platform::data::StatementPlan& plan,
                         SearchProbe& week, SearchProbe& years);

// The plan of a statement written for SQLite ("?" parameters, bound to NULL), as the stand-ins run it.
platform::data::StatementPlan nativePlan(platform::data::Session& session, const QString& sqliteText);

// The plan as EXPLAIN QUERY PLAN's tree, for failure messages.
QString planText(const platform::data::StatementPlan& plan);

} // namespace statements
