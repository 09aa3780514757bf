/*
 * Holds three statement texts, one for each kind of pending change, and reads or replaces one by
 * that kind; whether a kind writes is judged from its joined lines.
 */
#include "platform/data/UpdateSql.h"

#include "platform/data/SqlParams.h"

namespace platform::data {

UpdateSql::UpdateSql(QStringList modifySql, QStringList insertSql, QStringList deleteSql)
    : modify_(std::move(modifySql)), insert_(std::move(insertSql)), delete_(std::move(deleteSql))
{}

const QStringList& UpdateSql::sql(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Modify: return modify_;
    case UpdateKind::Insert: return insert_;
    case UpdateKind::Delete: return delete_;
    }
    // A kind that no case names reads as the modify statement, while setSql ignores it.
    return modify_;
}

void UpdateSql::setSql(UpdateKind kind, const QStringList& lines)
{
    switch (kind) {
    case UpdateKind::Modify: modify_ = lines; break;
    case UpdateKind::Insert: insert_ = lines; break;
    case UpdateKind::Delete: delete_ = lines; break;
    }
}

bool UpdateSql::writes(UpdateKind kind) const { return !isBlankSql(sqlText(kind)); }

} // namespace platform::data
