/*
 * Keeps changes in memory until they are applied, committed or undone. Each changed row carries a
 * status, a change number and, when modified, the cells it was read with; deleted rows wait in a
 * list of their own. applyUpdates() hands these to applyChange() but leaves the marks, so
 * commitUpdates() must follow once the save has succeeded, or cancelUpdates() to go back to the
 * read values.
 */
#include "platform/data/Dataset.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/detail/RowStore.h"

#include <algorithm>

namespace platform::data {

using detail::RowInfo;

// ---------------------------------------------------------------- cached updates

void Dataset::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // Turning the mode off would leave changes that nothing marks for writing at post, so they
    // must be committed or cancelled first.
    if (!on && updatesPending())
        throw DatabaseError(QStringLiteral("%1: cached updates are pending").arg(datasetName()));
    cachedUpdates_ = on;
}

bool Dataset::updatesPending() const
{
    if (!isActive())
        return false;
    if (!store_->deleted.empty())
        return true;
    for (const RowInfo& r : store_->rows)
        if (r.status != UpdateStatus::Unmodified)
            return true;
    return false;
}

void Dataset::applyChange(UpdateKind, const QVariantList&, const QVariantList&) {}

void Dataset::applyUpdates()
{
    checkBrowseMode();
    struct Pending {
        quint32 seq;
        int row; // store row, or -1 - index into deleted
        UpdateKind kind;
    };
    std::vector<Pending> pending;
    for (size_t i = 0; i < store_->rows.size(); ++i) {
        const RowInfo& r = store_->rows[i];
        if (r.status == UpdateStatus::Modified)
            pending.push_back({r.changeSeq, int(i), UpdateKind::Modify});
        else if (r.status == UpdateStatus::Inserted)
            pending.push_back({r.changeSeq, int(i), UpdateKind::Insert});
    }
    // Deleted rows share the row number with live ones by going negative: index 0 becomes -1,
    // index 1 becomes -2, and -1 - (-2) gives 1 back.
    for (size_t i = 0; i < store_->deleted.size(); ++i)
        pending.push_back({store_->deleted[i].changeSeq, -1 - int(i), UpdateKind::Delete});
    if (pending.empty())
        return;
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.seq < b.seq; });

    beginApply();
    try {
        QVariantList values, old;
        for (const Pending& p : pending) {
            const RowInfo& r = p.row >= 0 ? store_->rows[size_t(p.row)] : store_->deleted[size_t(-1 - p.row)];
            // The loop below passes calculated fields along with the data, so their cells must be
            // filled first.
            if (p.row >= 0)
                ensureCalculated(p.row);
            values.clear();
            old.clear();
            // A modified row has its read values in old; a row deleted without an edit has them
            // still in cur.
            const quint32 ob = r.old != RowInfo::kNone ? r.old : r.cur;
            for (Field* f : fields_) {
                values << f->toFieldValue(store_->raw(store_->cells[r.cur + quint32(f->column_)]));
                old << (p.kind == UpdateKind::Insert
                            ? QVariant()
                            : f->toFieldValue(store_->raw(store_->cells[ob + quint32(f->column_)])));
            }
            applyChange(p.kind, values, old);
        }
    } catch (...) {
        endApply(false);
        throw;
    }
    endApply(true);
}

void Dataset::commitUpdates()
{
    if (!isActive())
        return;
    for (RowInfo& r : store_->rows) {
        r.old = RowInfo::kNone;
        r.status = UpdateStatus::Unmodified;
        r.changeSeq = 0;
    }
    store_->deleted.clear();
}

void Dataset::cancelUpdates()
{
    if (!isActive())
        return;
    if (isEditing())
        cancel();
    auto& rows = store_->rows;
    // Inserted rows go first: one with id 10 at the top would otherwise draw a restored row with
    // id 3 in front of it.
    std::erase_if(rows, [](const RowInfo& r) { return r.status == UpdateStatus::Inserted; });
    for (RowInfo& r : rows) {
        if (r.status == UpdateStatus::Modified) {
            r.cur = r.old;
            r.old = RowInfo::kNone;
        }
        r.status = UpdateStatus::Unmodified;
        r.changeSeq = 0;
        r.calcValid = false;
    }
    for (RowInfo r : store_->deleted) {
        // A row modified and then deleted comes back with the values it was read with, not the
        // edited ones.
        if (r.old != RowInfo::kNone) {
            r.cur = r.old;
            r.old = RowInfo::kNone;
        }
        r.status = UpdateStatus::Unmodified;
        r.changeSeq = 0;
        r.calcValid = false;
        // Back to its place among the rows read with it (ids grow in reading order).
        const auto at = std::find_if(rows.begin(), rows.end(), [&](const RowInfo& x) { return x.id > r.id; });
        // With ids 1, 2 and 5 left, a deleted row 4 goes in before 5; with no greater id it goes
        // to the end.
        rows.insert(at, r);
    }
    store_->deleted.clear();
    rebuildVisible();
    const int n = visibleCount();
    current_ = n == 0 ? -1 : std::clamp(current_, 0, n - 1);
    eof_ = n == 0;
    bof_ = current_ <= 0;
    notifyReset();
    if (!controlsDisabled())
        Q_EMIT currentChanged(current_);
}

UpdateStatus Dataset::updateStatus() const
{
    // The record being inserted is not in the store yet, so its status cannot be looked up there.
    if (state_ == DatasetState::Insert)
        return UpdateStatus::Inserted;
    if (!isActive() || current_ < 0)
        return UpdateStatus::Unmodified;
    return store_->rows[size_t(storeRowOfView(current_))].status;
}

} // namespace platform::data
