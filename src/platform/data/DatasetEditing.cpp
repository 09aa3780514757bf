/*
 * Reads and writes field values and takes records through edit, insert, post, cancel and delete.
 * Editing works on editBuffer_, one value per cell of the row: edit() fills it from the store,
 * assignments change it, post() writes it back and cancel() just drops it. During a calculation
 * calcContextRow_ decides, ahead of the state, which record fields read and write. Without cached
 * updates a writing dataset calls applyChange() before the store is touched, so a failed write
 * leaves the rows as they were; with them, rows are only marked for a later apply.
 */
#include "platform/data/Dataset.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/detail/DatasetInternals.h"
#include "platform/data/detail/RowStore.h"

#include <algorithm>

namespace platform::data {

using detail::Cell;
using detail::CellKind;
using detail::RowInfo;
using detail::splitNames;

namespace {

// Restores the calculation context when a calculation ends, also by an exception.
struct ContextGuard {
    int& ref;
    // The earlier context, not simply -2, so that a calculation started within another one returns
    // to the outer record.
    int saved;
    ContextGuard(int& r, int v) : ref(r), saved(r) { ref = v; }
    ~ContextGuard() { ref = saved; }
};

} // namespace

// ---------------------------------------------------------------- field values

QVariant Dataset::rowValue(int storeRow, const Field& f) const
{
    const RowInfo& r = store_->rows[size_t(storeRow)];
    // Not while calculating: a handler that reads another calculated field gets what its cell
    // holds so far, instead of starting a further calculation.
    if (f.kind_ != FieldKind::Data && calcContextRow_ == -2)
        ensureCalculated(storeRow);
    return f.toFieldValue(store_->raw(store_->cells[r.cur + quint32(f.column_)]));
}

QVariant Dataset::fieldValue(const Field& f) const
{
    if (f.column_ < 0 || !isActive()) {
        // A calculated field of a closed dataset reads as an empty value; a data field without a
        // column is an error.
        if (f.kind_ != FieldKind::Data && !isActive())
            return QVariant();
        throw DatabaseError(QStringLiteral("%1: Field '%2' is not open").arg(datasetName(), f.name_));
    }
    // The calculation context comes before the state, because the row being calculated, for a grid
    // say, need not be the current one, nor the one being edited.
    if (calcContextRow_ == -1)
        return editBuffer_[size_t(f.column_)];
    if (calcContextRow_ >= 0) {
        const RowInfo& r = store_->rows[size_t(calcContextRow_)];
        return f.toFieldValue(store_->raw(store_->cells[r.cur + quint32(f.column_)]));
    }
    if (isEditing())
        return editBuffer_[size_t(f.column_)];
    if (current_ < 0)
        return QVariant();
    return rowValue(storeRowOfView(current_), f);
}

QVariant Dataset::fieldOldValue(const Field& f) const
{
    if (f.column_ < 0 || !isActive() || state_ == DatasetState::Insert)
        return QVariant();
    // While editing, the row is the one edit() started from; the buffer is never a source of old
    // values.
    const int sr = state_ == DatasetState::Edit ? editStoreRow_ : (current_ < 0 ? -1 : storeRowOfView(current_));
    if (sr < 0)
        return QVariant();
    const RowInfo& r = store_->rows[size_t(sr)];
    if (r.status == UpdateStatus::Inserted)
        return QVariant();
    // With cached updates, a field read as 5 and posted as 7 still gives 5 here, also during a
    // further edit.
    const quint32 base = r.old != RowInfo::kNone ? r.old : r.cur;
    return f.toFieldValue(store_->raw(store_->cells[base + quint32(f.column_)]));
}

bool Dataset::fieldModified(const Field& f) const
{
    return isEditing() && f.column_ >= 0 && editAssigned_[size_t(f.column_)];
}

void Dataset::setFieldValue(Field& f, const QVariant& typed)
{
    if (f.column_ < 0 || !isActive())
        throw DatabaseError(QStringLiteral("%1: Field '%2' is not open").arg(datasetName(), f.name_));
    // While calculating, only calculated and look-up fields may be set. Such a write marks nothing
    // as assigned and sends no signal, so filling them does not make the record modified.
    if (calcContextRow_ != -2) {
        if (f.kind_ == FieldKind::Data)
            throw DatabaseError(
                QStringLiteral("%1: Field '%2' cannot be modified while calculating").arg(datasetName(), f.name_));
        if (calcContextRow_ == -1) {
            editBuffer_[size_t(f.column_)] = typed;
        } else {
            const RowInfo& r = store_->rows[size_t(calcContextRow_)];
            store_->store(store_->cells[r.cur + quint32(f.column_)], typed);
        }
        return;
    }
    if (!isEditing())
        throw DatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(datasetName()));
    if (f.readOnly_)
        throw DatabaseError(QStringLiteral("%1: Field '%2' cannot be modified").arg(datasetName(), f.name_));
    editBuffer_[size_t(f.column_)] = typed;
    // Marked even when the new value equals the old one, so assigning the same value still makes
    // the record modified.
    editAssigned_[size_t(f.column_)] = true;
    // Done before the signal and onChange, so that both see calculated fields that match the new
    // value.
    if (f.kind_ == FieldKind::Data && store_->extra > 0)
        calculateEditBuffer();
    if (!controlsDisabled())
        Q_EMIT fieldValueChanged(&f);
    // Runs with controls disabled too; only the signal is held back.
    f.onChange(f);
}

void Dataset::ensureCalculated(int storeRow) const
{
    // Without calculated or look-up fields there is nothing to fill, which keeps plain datasets
    // from paying for the check of each row.
    if (store_->extra == 0)
        return;
    if (!store_->rows[size_t(storeRow)].calcValid)
        calculateRow(storeRow);
}

void Dataset::calculateRow(int storeRow) const
{
    // Calculated values are a cache filled on reading, so reading is const, but the handlers take
    // a dataset they can write to.
    auto* self = const_cast<Dataset*>(this);
    RowInfo& r = store_->rows[size_t(storeRow)];
    // Set before the handlers run, so that asking for this row again from inside the calculation
    // returns at once instead of recursing.
    r.calcValid = true;
    ContextGuard guard(calcContextRow_, storeRow);
    for (Field* f : fields_) {
        if (f->kind_ == FieldKind::Data)
            continue;
        Cell& c = store_->cells[r.cur + quint32(f->column_)];
        // Emptied first, so no value of an earlier calculation survives; a look-up whose dataset
        // is closed stays null.
        c.kind = CellKind::Null;
        if (f->kind_ == FieldKind::Lookup && f->lookupDataset_ && f->lookupDataset_->isActive()) {
            QVariantList keys;
            for (const QString& k : splitNames(f->keyFields_))
                keys << fieldValue(*fieldByName(k));
            // A single key is passed as a plain value, several as a list in the order of the
            // names: "A;B" gives a list of two.
            const QVariant v = f->lookupDataset_->lookup(
                f->lookupKeyFields_, keys.size() == 1 ? keys.first() : QVariant(keys), f->lookupResultField_);
            store_->store(c, f->toFieldValue(v));
        }
    }
    // Comes after the loop, so that the handlers can use the look-up values just filled in.
    self->onCalcFields(*self);
}

void Dataset::calculateEditBuffer()
{
    // With context -1 the look-up keys are read from the buffer, so look-ups follow what has just
    // been assigned, not the stored row.
    ContextGuard guard(calcContextRow_, -1);
    for (Field* f : fields_) {
        if (f->kind_ == FieldKind::Data)
            continue;
        QVariant& slot = editBuffer_[size_t(f->column_)];
        slot = QVariant();
        if (f->kind_ == FieldKind::Lookup && f->lookupDataset_ && f->lookupDataset_->isActive()) {
            QVariantList keys;
            for (const QString& k : splitNames(f->keyFields_))
                keys << fieldValue(*fieldByName(k));
            slot = f->toFieldValue(f->lookupDataset_->lookup(
                f->lookupKeyFields_, keys.size() == 1 ? keys.first() : QVariant(keys), f->lookupResultField_));
        }
    }
    onCalcFields(*this);
}

// ---------------------------------------------------------------- editing

void Dataset::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (isEmpty()) {
        // There is no record to edit, so a new one is started, with the insert events instead of
        // the edit ones.
        insert();
        return;
    }
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(datasetName()));
    beforeEdit(*this);
    const int sr = storeRowOfView(current_);
    // The copy below takes the calculated cells as they are, so they must be up to date before it.
    ensureCalculated(sr);
    const RowInfo& r = store_->rows[size_t(sr)];
    editBuffer_.assign(size_t(store_->width), QVariant());
    // Values are copied, and the stored row stays untouched until post(), so cancelling has
    // nothing to restore.
    for (Field* f : fields_)
        editBuffer_[size_t(f->column_)] = f->toFieldValue(store_->raw(store_->cells[r.cur + quint32(f->column_)]));
    editAssigned_.assign(size_t(store_->width), false);
    editStoreRow_ = sr;
    setState(DatasetState::Edit);
    afterEdit(*this);
}

void Dataset::insert()
{
    checkBrowseMode();
    // An empty dataset has current_ at -1, so the new record goes to view row 0.
    beginInsertAt(current_ < 0 ? 0 : current_);
}

void Dataset::append()
{
    checkBrowseMode();
    beginInsertAt(visibleCount());
}

void Dataset::beginInsertAt(int viewRow)
{
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(datasetName()));
    // Both events come before anything is changed, so an Abort in them leaves the dataset browsing
    // as before.
    beforeInsert(*this);
    beforeScroll(*this);
    editBuffer_.assign(size_t(store_->width), QVariant());
    editAssigned_.assign(size_t(store_->width), false);
    editStoreRow_ = -1;
    insertPos_ = viewRow;
    // Must come before onNewRecord: handlers set defaults through the fields, and setFieldValue()
    // refuses that outside edit and insert.
    setState(DatasetState::Insert);
    if (!controlsDisabled())
        Q_EMIT rowInserted(insertPos_);
    try {
        onNewRecord(*this);
    } catch (...) {
        // Refused while being made: the record never existed.
        const int pos = insertPos_;
        editBuffer_.clear();
        editAssigned_.clear();
        insertPos_ = -1;
        setState(DatasetState::Browse);
        if (!controlsDisabled())
            Q_EMIT rowRemoved(pos);
        throw;
    }
    // A new record holding only its defaults thus counts as unmodified, and checkBrowseMode()
    // cancels it instead of posting it.
    editAssigned_.assign(size_t(store_->width), false); // defaults are no change
    // Needed even after onNewRecord, since a record that got no defaults has not been calculated
    // at all yet.
    if (store_->extra > 0)
        calculateEditBuffer();
    if (!controlsDisabled())
        Q_EMIT currentChanged(insertPos_);
    afterInsert(*this);
    afterScroll(*this);
}

bool Dataset::isModified() const
{
    return isEditing() && std::any_of(editAssigned_.begin(), editAssigned_.end(), [](bool b) { return b; });
}

void Dataset::writeEditBuffer(int storeRow)
{
    RowInfo& r = store_->rows[size_t(storeRow)];
    for (Field* f : fields_)
        store_->store(store_->cells[r.cur + quint32(f->column_)], editBuffer_[size_t(f->column_)]);
    // The calculated values just copied are not relied on; they are worked out again from the
    // stored row when next read.
    r.calcValid = false;
}

void Dataset::updateRecord()
{
    checkActive();
    if (isEditing())
        onUpdateRecord(*this);
}

// Steps in order: controls hand over their text, beforePost checks it, the change is written if
// need be, and only then does the store take the record. An exception in the first three leaves
// the record in the buffer, still being edited.
void Dataset::post()
{
    checkActive();
    if (!isEditing())
        return;
    onUpdateRecord(*this);
    // A handler may itself have posted or cancelled the record, and then there is nothing left to
    // write.
    if (!isEditing())
        return;
    beforePost(*this); // an Abort here leaves the record as it is, in its state

    const bool inserting = state_ == DatasetState::Insert;
    // Without cached updates a writing dataset writes now; a failure leaves the record being edited.
    if (!cachedUpdates_ && writesUpdates()) {
        QVariantList values, old;
        values.reserve(int(fields_.size()));
        for (Field* f : fields_) {
            values << editBuffer_[size_t(f->column_)];
            // fieldOldValue() reads the stored row, which still has its values from before this
            // edit, as the buffer is written only further down.
            old << (inserting ? QVariant() : fieldOldValue(*f));
        }
        beginApply();
        try {
            applyChange(inserting ? UpdateKind::Insert : UpdateKind::Modify, values, old);
        } catch (...) {
            endApply(false);
            throw;
        }
        endApply(true);
    }

    int viewRow = -1;
    if (inserting) {
        const quint32 base = store_->newCells();
        RowInfo r;
        r.id = store_->nextId++;
        r.cur = base;
        if (cachedUpdates_) {
            r.status = UpdateStatus::Inserted;
            r.changeSeq = store_->nextChange++;
        }
        size_t at = store_->rows.size();
        // The insert position counts view rows, while hidden rows count too in the store, so it
        // has to be translated. A position behind the last visible row puts the record at the end
        // of the store.
        if (insertPos_ < visibleCount())
            at = size_t(storeRowOfView(insertPos_));
        store_->rows.insert(store_->rows.begin() + qsizetype(at), r);
        writeEditBuffer(int(at));
        if (filtered_ && filterExpr_) {
            rebuildVisible();
            const auto it = std::find(visible_.begin(), visible_.end(), int(at));
            // A new record that fails the filter disappears from view, and the row now at its
            // place becomes current: position 3 with 3 visible rows gives 2, and with none visible
            // it gives -1.
            current_ =
                it == visible_.end() ? std::min(insertPos_, int(visible_.size()) - 1) : int(it - visible_.begin());
        } else {
            // Without a working filter, view rows and store rows have the same numbers.
            current_ = int(at);
        }
        viewRow = insertPos_;
    } else {
        RowInfo& r = store_->rows[size_t(editStoreRow_)];
        if (cachedUpdates_) {
            // Only the first post saves the read values: a field going from 5 to 7 to 9 keeps 5 as
            // old and its first change number. An inserted row stays Inserted and is just
            // overwritten, as the database has no old values for it.
            if (r.status == UpdateStatus::Unmodified) {
                // Keep the read values for OLD_ and cancelUpdates; the new values get cells of their own.
                const quint32 base = store_->newCells();
                RowInfo& rr = store_->rows[size_t(editStoreRow_)];
                store_->copyCells(rr.cur, base);
                rr.old = rr.cur;
                rr.cur = base;
                rr.status = UpdateStatus::Modified;
                rr.changeSeq = store_->nextChange++;
            }
        } else {
            // The change has been written or is not tracked, so the posted values now serve as the
            // read ones.
            r.old = RowInfo::kNone;
        }
        writeEditBuffer(editStoreRow_);
        if (filtered_ && filterExpr_) {
            rebuildVisible();
            const auto it = std::find(visible_.begin(), visible_.end(), editStoreRow_);
            // An edit can move the record out of the filter; the row that takes its place, or the
            // last one, then becomes current.
            current_ = it == visible_.end() ? std::min(current_, int(visible_.size()) - 1) : int(it - visible_.begin());
        }
        viewRow = current_;
    }
    editBuffer_.clear();
    editAssigned_.clear();
    editStoreRow_ = -1;
    insertPos_ = -1;
    eof_ = visibleCount() == 0;
    bof_ = current_ <= 0;
    setState(DatasetState::Browse);
    if (!controlsDisabled()) {
        // Under a filter, rows may have come or gone, so everything is reset. Otherwise rowChanged
        // is enough even for a new record, since rowInserted was sent when the insert began.
        if (filtered_ && filterExpr_)
            Q_EMIT rowsReset();
        else
            Q_EMIT rowChanged(viewRow);
        Q_EMIT currentChanged(current_);
    }
    afterPost(*this);
}

void Dataset::cancel()
{
    checkActive();
    if (!isEditing())
        return;
    beforeCancel(*this);
    const bool inserting = state_ == DatasetState::Insert;
    // Taken before the fields below are reset, because rowRemoved needs the position the new
    // record had.
    const int pos = inserting ? insertPos_ : current_;
    editBuffer_.clear();
    editAssigned_.clear();
    editStoreRow_ = -1;
    insertPos_ = -1;
    setState(DatasetState::Browse);
    if (!controlsDisabled()) {
        if (inserting) {
            Q_EMIT rowRemoved(pos);
            // Only an insert moved the controls to another row, so only then are they sent back to
            // the record that was current before.
            Q_EMIT currentChanged(current_);
        } else {
            Q_EMIT rowChanged(pos);
        }
    }
    afterCancel(*this);
}

void Dataset::deleteRecord()
{
    checkActive();
    // A record being inserted is in neither the store nor the database, so dropping it is a
    // cancel, and the delete events do not run.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(datasetName()));
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(datasetName()));
    beforeDelete(*this); // an Abort here leaves the record where it is
    beforeScroll(*this);
    const int sr = state_ == DatasetState::Edit ? editStoreRow_ : storeRowOfView(current_);
    // Written before the row leaves the store, so that a refused delete keeps it, and an edit in
    // progress goes on.
    if (!cachedUpdates_ && writesUpdates()) {
        const RowInfo& r = store_->rows[size_t(sr)];
        QVariantList values, old;
        for (Field* f : fields_) {
            values << f->toFieldValue(store_->raw(store_->cells[r.cur + quint32(f->column_)]));
            const quint32 ob = r.old != RowInfo::kNone ? r.old : r.cur;
            old << f->toFieldValue(store_->raw(store_->cells[ob + quint32(f->column_)]));
        }
        beginApply();
        try {
            applyChange(UpdateKind::Delete, values, old);
        } catch (...) {
            endApply(false);
            throw;
        }
        endApply(true);
    }
    // The buffer goes along with its record; no cancel events are raised for it.
    if (isEditing()) {
        editBuffer_.clear();
        editAssigned_.clear();
        editStoreRow_ = -1;
        setState(DatasetState::Browse);
    }
    // A copy, because the row is erased from the store while the deleted list still needs it.
    RowInfo r = store_->rows[size_t(sr)];
    // A row inserted and deleted before being applied leaves no trace, as the database never had
    // it.
    if (cachedUpdates_ && r.status != UpdateStatus::Inserted) {
        // A row already modified keeps its earlier number: modified as change 2 and deleted after
        // change 5, it is written as a delete in place 2.
        if (r.changeSeq == 0)
            r.changeSeq = store_->nextChange++;
        r.status = UpdateStatus::Deleted;
        store_->deleted.push_back(r);
    }
    store_->rows.erase(store_->rows.begin() + sr);
    const int removedView = current_;
    // Erasing moved the store rows behind it up by one, so the row numbers in visible_ no longer
    // fit.
    rebuildVisible();
    const int n = visibleCount();
    // The number stays and so falls on the next record; deleting row 4 of 5 leaves 4 rows and goes
    // to row 3.
    current_ = n == 0 ? -1 : std::min(current_, n - 1);
    eof_ = n == 0;
    bof_ = current_ <= 0;
    if (!controlsDisabled()) {
        Q_EMIT rowRemoved(removedView);
        Q_EMIT currentChanged(current_);
    }
    afterDelete(*this);
    afterScroll(*this);
}

void Dataset::replaceCurrentRow(const QVariantList& values)
{
    checkBrowse("replaceCurrentRow");
    if (current_ < 0)
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(datasetName()));
    const int sr = storeRowOfView(current_);
    RowInfo& r = store_->rows[size_t(sr)];
    int k = 0;
    for (Field* f : fields_) {
        if (f->kind_ != FieldKind::Data)
            continue;
        // A shorter list is allowed: the data fields beyond it keep the values they have.
        if (k >= values.size())
            break;
        // k counts data fields only, so calculated fields in the layout take no value from the
        // list.
        store_->store(store_->cells[r.cur + quint32(f->column_)], f->toFieldValue(values[k++]));
    }
    r.old = RowInfo::kNone;
    r.status = UpdateStatus::Unmodified;
    r.changeSeq = 0;
    // Calculated and look-up values may depend on the replaced data, so they are worked out again
    // on the next read.
    r.calcValid = false;
    if (!controlsDisabled())
        Q_EMIT rowChanged(current_);
}

} // namespace platform::data
