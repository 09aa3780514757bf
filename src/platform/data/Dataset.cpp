/*
 * Opens, re-reads and closes a dataset and lays out its fields. A derived class fills the row
 * store through openData(); buildFields() then ties the columns to Field objects, and the visible
 * rows and the position are set before the signals and after-events go out, so listeners find the
 * dataset complete. A row's cells hold the data columns first and the calculated and look-up
 * fields behind them. Field objects stay in allFields_ across re-opens, while fields_ is the
 * current layout. disableControls() holds back signals, not events.
 */
#include "platform/data/Dataset.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/detail/Filter.h"
#include "platform/data/detail/RowStore.h"

#include <algorithm>

// The rest of the class: DatasetNavigation.cpp, DatasetEditing.cpp and DatasetCachedUpdates.cpp.

namespace platform::data {

using detail::CellKind;
using detail::RowInfo;

Dataset::Dataset(QObject* parent) : QObject(parent), store_(std::make_unique<detail::RowStore>()) {}

Dataset::~Dataset() = default;

QString Dataset::datasetName() const
{
    return objectName().isEmpty() ? QString::fromLatin1(metaObject()->className()) : objectName();
}

void Dataset::checkActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(datasetName()));
}

void Dataset::checkBrowse(const char* action) const
{
    checkActive();
    if (isEditing())
        throw DatabaseError(QStringLiteral("%1: %2 needs the browse state").arg(datasetName(), QLatin1String(action)));
}

void Dataset::checkBrowseMode()
{
    checkActive();
    if (isEditing()) {
        onUpdateRecord(*this); // what a control holds counts as a change
        // post() can throw, from a check or a failed write; the record then stays in editing and
        // the caller's own action stops here.
        if (isModified())
            post();
        else
            cancel();
    }
}

void Dataset::setState(DatasetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    if (!controlsDisabled())
        Q_EMIT stateChanged(s);
}

void Dataset::notifyReset()
{
    if (!controlsDisabled())
        Q_EMIT rowsReset();
}

// ---------------------------------------------------------------- open and close

void Dataset::open()
{
    if (isActive()) {
        if (!needsReopen())
            return;
        // A full close, with its events, comes first, so the new statement's columns meet an empty
        // store and a layout without the old data fields.
        close();
    }
    beforeOpen(*this);
    int calcCount = 0;
    for (const Field& f : allFields_)
        if (f.kind_ != FieldKind::Data)
            ++calcCount;
    store_->clear();
    // Each calculated or look-up field needs a cell of its own in the row: 5 columns and 2 such
    // fields make a width of 7.
    store_->extra = calcCount;
    try {
        openData(*store_);
        if (store_->width == 0 && !store_->columns.empty())
            store_->width = int(store_->columns.size()) + calcCount;
        buildFields();
    } catch (...) {
        // The state is still Inactive here, so after a failed read the dataset is simply closed,
        // with no half-read rows left.
        store_->clear();
        throw;
    }
    // Set directly, not by setState(), so that activeChanged goes out before stateChanged and both
    // only once rows and position are ready.
    state_ = DatasetState::Browse;
    rebuildVisible();
    resetPosition();
    if (!controlsDisabled()) {
        Q_EMIT activeChanged(true);
        Q_EMIT stateChanged(state_);
        Q_EMIT rowsReset();
        Q_EMIT currentChanged(currentRow());
    }
    afterOpen(*this);
    if (!isEmpty())
        afterScroll(*this);
}

void Dataset::close()
{
    if (!isActive())
        return;
    beforeClose(*this);
    // A record still being edited is dropped here without a post and without the cancel events.
    editBuffer_.clear();
    editAssigned_.clear();
    editStoreRow_ = -1;
    insertPos_ = -1;
    closeData();
    store_->clear();
    visible_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    state_ = DatasetState::Inactive;
    for (Field* f : fields_)
        if (f->kind_ == FieldKind::Data) {
            // The data fields leave the layout but not allFields_: pointers to them stay good, and
            // the next open finds them again by name. Calculated fields stay in the layout while
            // closed.
            f->index_ = -1;
            f->column_ = -1;
        }
    std::erase_if(fields_, [](Field* f) { return f->kind_ == FieldKind::Data; });
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->index_ = int(i);
    if (!controlsDisabled()) {
        Q_EMIT stateChanged(state_);
        Q_EMIT rowsReset();
        Q_EMIT activeChanged(false);
    }
    afterClose(*this);
}

void Dataset::refresh()
{
    checkBrowseMode();
    if (updatesPending()) // re-reading would drop them without a word
        throw DatabaseError(QStringLiteral("%1: cannot refresh with cached updates pending").arg(datasetName()));
    const int pos = current_;
    int calcCount = 0;
    for (const Field& f : allFields_)
        if (f.kind_ != FieldKind::Data)
            ++calcCount;
    // Read into a store of its own: a read that fails leaves the rows shown as they were.
    auto fresh = std::make_unique<detail::RowStore>();
    fresh->extra = calcCount;
    openData(*fresh);
    if (fresh->width == 0 && !fresh->columns.empty())
        fresh->width = int(fresh->columns.size()) + calcCount;
    // From here fresh holds the old rows, which is what lets the handler below put them back and
    // lay the fields out for them again.
    std::swap(store_, fresh);
    try {
        buildFields();
    } catch (...) {
        std::swap(store_, fresh);
        buildFields();
        throw;
    }
    rebuildVisible();
    const int n = visibleCount();
    // The position is kept by number, not by record: row 9 of a result that now has 5 rows becomes
    // row 4.
    current_ = n == 0 ? -1 : std::clamp(pos, 0, n - 1);
    bof_ = current_ <= 0;
    eof_ = n == 0;
    notifyReset();
    if (!controlsDisabled())
        Q_EMIT currentChanged(current_);
    if (n > 0)
        afterScroll(*this);
}

void Dataset::clearRows()
{
    checkActive();
    if (isEditing())
        cancel();
    // Columns and field layout are left alone, so the dataset stays open with its fields, only
    // empty.
    store_->cells.clear();
    store_->texts.clear();
    store_->blobs.clear();
    store_->rows.clear();
    store_->deleted.clear();
    visible_.clear();
    resetPosition();
    notifyReset();
    if (!controlsDisabled())
        Q_EMIT currentChanged(-1);
}

// Must run after the rows are read, because a column without a type gets one from its cells. A
// field known from an earlier open is reused by name, so whatever was set on it is kept.
void Dataset::buildFields()
{
    std::vector<Field*> layout;
    const auto& cols = store_->columns;
    std::vector<QString> names;
    for (size_t i = 0; i < cols.size(); ++i) {
        // Repeated column names get a suffix, as the original's field list does.
        QString name = cols[i].name;
        // Each new candidate is checked against all names taken so far, ignoring case: A, a, A
        // become A, a_1, A_2.
        for (int k = 1; std::any_of(names.begin(), names.end(),
                                    [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
             ++k)
            name = cols[i].name + u'_' + QString::number(k);
        names.push_back(name);

        FieldType type = cols[i].type;
        if (type == FieldType::Unknown) {
            // A column with no declared type (an expression): from the values it holds.
            bool anyInt = false, anyReal = false, anyText = false, anyBlob = false;
            for (const RowInfo& r : store_->rows) {
                switch (store_->cells[r.cur + quint32(i)].kind) {
                case CellKind::Int: anyInt = true; break;
                case CellKind::Real: anyReal = true; break;
                case CellKind::Text: anyText = true; break;
                case CellKind::Blob: anyBlob = true; break;
                case CellKind::Null: break;
                }
            }
            // The widest kind found wins: 1 and 2.5 together give Float, and one text among
            // numbers gives String. A column with no rows or only nulls is String too.
            type = anyText   ? FieldType::String
                   : anyBlob ? FieldType::Blob
                   : anyReal ? FieldType::Float
                   : anyInt  ? FieldType::LargeInt
                             : FieldType::String;
        }
        Field* f = nullptr;
        // Only data fields are matched; a calculated field of the same name stays a separate
        // field.
        for (Field& existing : allFields_)
            if (existing.kind_ == FieldKind::Data && existing.name_.compare(name, Qt::CaseInsensitive) == 0) {
                f = &existing;
                break;
            }
        if (!f) {
            allFields_.push_back(Field(this, name, type, FieldKind::Data, cols[i].size));
            f = &allFields_.back();
        } else if (!f->typeOverridden_) {
            f->type_ = type;
            f->size_ = cols[i].size;
        }
        // Runs for new and reused fields alike. The search does not stop at a match, so the last
        // override given for a name is the one that counts.
        for (const auto& [n, t] : typeOverrides_)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                f->type_ = t;
        f->column_ = int(i);
        layout.push_back(f);
    }
    // Numbering goes on behind the data columns, into the cells reserved by the store's extra
    // count. These fields follow the order in which they were declared.
    int col = int(cols.size());
    for (Field& f : allFields_)
        if (f.kind_ != FieldKind::Data) {
            f.column_ = col++;
            layout.push_back(&f);
        }
    // Cleared for all fields first, so that one whose column is gone from the result does not keep
    // an old position.
    for (Field& f : allFields_)
        f.index_ = -1;
    for (size_t i = 0; i < layout.size(); ++i)
        layout[i]->index_ = int(i);
    fields_ = std::move(layout);
}

void Dataset::resetPosition()
{
    const int n = visibleCount();
    current_ = n > 0 ? 0 : -1;
    bof_ = true;
    // eof is true at once only for an empty result, so a loop that runs until eof sees a single
    // row.
    eof_ = n == 0;
}

// ---------------------------------------------------------------- fields

Field* Dataset::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("%1: field index %2 out of range").arg(datasetName()).arg(index));
    return fields_[size_t(index)];
}

Field* Dataset::findField(const QString& name) const
{
    // Searches the current layout only, so data fields are not found while the dataset is closed.
    for (Field* f : fields_)
        if (f->name_.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

Field* Dataset::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return f;
    throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(datasetName(), name));
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (Field* f : fields_)
        out << f->name_;
    return out;
}

Field* Dataset::addCalculatedField(const QString& name, FieldType type, int size)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("%1: fields are declared while the dataset is closed").arg(datasetName()));
    allFields_.push_back(Field(this, name, type, FieldKind::Calculated, size));
    // Put into the layout at once, so the field can be found by name before the first open;
    // buildFields() later moves it behind the data fields.
    fields_.push_back(&allFields_.back());
    fields_.back()->index_ = int(fields_.size()) - 1;
    return &allFields_.back();
}

Field* Dataset::addLookupField(const QString& name, FieldType type, const QString& keyFields, Dataset* lookupDataset,
                               const QString& lookupKeyFields, const QString& lookupResultField, int size)
{
    // The check that the dataset is closed is made in there; only then is the field turned into a
    // look-up field.
    Field* f = addCalculatedField(name, type, size);
    f->kind_ = FieldKind::Lookup;
    f->keyFields_ = keyFields;
    f->lookupDataset_ = lookupDataset;
    f->lookupKeyFields_ = lookupKeyFields;
    f->lookupResultField_ = lookupResultField;
    return f;
}

void Dataset::setFieldTypeOverride(const QString& name, FieldType type)
{
    // Kept in the list as well as set on a field already present, since buildFields() applies the
    // list at each open and refresh.
    typeOverrides_.emplace_back(name, type);
    if (Field* f = findField(name))
        f->type_ = type;
}

// ---------------------------------------------------------------- controls

void Dataset::disableControls() { ++disableCount_; }

void Dataset::enableControls()
{
    // A call without a matching disable is ignored, so the count never goes below zero.
    if (disableCount_ == 0)
        return;
    // Calls nest: after two disables the first enable only lowers the count to 1, and the second
    // sends the signals.
    if (--disableCount_ > 0)
        return;
    // State, rows and position may all have changed in silence, so listeners are told of each,
    // whether it changed or not.
    Q_EMIT stateChanged(state_);
    Q_EMIT rowsReset();
    Q_EMIT currentChanged(currentRow());
    Q_EMIT controlsEnabled();
}

} // namespace platform::data
