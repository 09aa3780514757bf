/*
 * Asks the database once, in a single row, which of insert, update and delete the session is
 * denied, and hands the same statement text to the statement catalogue.
 */
#include "base/Direitos.h"

#include "base/Statements.h"
#include "platform/data/Query.h"

namespace base {

namespace {
const char* const kDireitos = "SELECT NVL(torva.pkg_torva.get_NO_INSERT,0) NO_INSERT, "
                              "NVL(torva.pkg_torva.get_NO_UPDATE,0) NO_UPDATE, "
                              "NVL(torva.pkg_torva.get_NO_DELETE,0) NO_DELETE from DUAL";
}

Direitos LeDireitos(platform::data::Session& session)
{
    platform::data::Query q(&session);
    q.setSqlText(QString::fromLatin1(kDireitos));
    q.open();
    Direitos d;
    // NVL turns a null answer into 0, so only an exact 1 denies; null, 0 or any other number
    // leaves the flag false.
    d.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT"))->asInteger() == 1;
    d.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE"))->asInteger() == 1;
    d.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE"))->asInteger() == 1;
    return d;
}

} // namespace base

platform::data::StatementList base::catalogue::Direitos()
{
    return {{"LeDireitos", kDireitos, platform::data::Runs::EveryOpening}};
}
