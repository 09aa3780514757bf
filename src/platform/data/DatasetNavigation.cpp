/*
 * Moves a dataset's cursor over the rows in view, finds rows by key or bookmark, filters them and
 * supplies their values for display. Positions are view rows: with a filter in force visible_ maps
 * them to store rows through storeRowOfView, otherwise both numbers are the same. A move to
 * another record calls beforeScroll, sets current_, bof_ and eof_, and ends in scrolled. While a
 * record is being inserted, the view functions count one more row at insertPos_, which has no
 * store row yet.
 */
#include "platform/data/Dataset.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DateConv.h"
#include "platform/data/detail/DatasetInternals.h"
#include "platform/data/detail/Filter.h"
#include "platform/data/detail/RowStore.h"

#include <algorithm>
#include <cmath>

namespace platform::data {

using detail::splitNames;

namespace {

// An empty string counts as null, so a key of "" finds null fields too.
bool isNullish(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Equality of a typed field value and a key value, as locate and look-ups compare them.
bool keyEquals(const QVariant& value, const QVariant& key, LocateOptions options)
{
    // Nulls are settled first: two match each other, one alone matches nothing. A PartialKey
    // search with an empty key therefore finds only null or empty fields, although startsWith
    // would accept an empty prefix on every row.
    const bool vn = isNullish(value), kn = isNullish(key);
    if (vn || kn)
        return vn && kn;
    const int vt = value.typeId();
    if (vt == QMetaType::QString || key.typeId() == QMetaType::QString) {
        const QString a = value.toString(), b = key.toString();
        const Qt::CaseSensitivity cs =
            options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (vt == QMetaType::QString) {
            if (options.testFlag(LocateOption::PartialKey))
                return a.startsWith(b, cs);
            return a.compare(b, cs) == 0;
        }
        // A text key against a numeric field is compared as a number: "12.0" matches 12, and a key
        // that does not parse matches nothing.
        bool ok = false;
        const double kd = b.toDouble(&ok);
        return ok && value.toDouble() == kd;
    }
    // Dates compare as day numbers, so a QDate key matches a QDateTime field only at midnight, and
    // a numeric key is taken as days. One millisecond is about 1.2e-8 days, so the 1e-9 tolerance
    // absorbs rounding but still keeps neighbouring milliseconds apart.
    if (vt == QMetaType::QDateTime || vt == QMetaType::QDate) {
        const double a = vt == QMetaType::QDate ? toDays(value.toDate()) : toDays(value.toDateTime());
        double b = 0;
        if (key.typeId() == QMetaType::QDateTime)
            b = toDays(key.toDateTime());
        else if (key.typeId() == QMetaType::QDate)
            b = toDays(key.toDate());
        else
            b = key.toDouble();
        return std::fabs(a - b) < 1e-9;
    }
    if (vt == QMetaType::QByteArray)
        return value.toByteArray() == key.toByteArray();
    return value.toDouble() == key.toDouble();
}

} // namespace

// ---------------------------------------------------------------- rows and position

int Dataset::visibleCount() const
{
    if (!isActive())
        return 0;
    // A filter is in force only when it is switched on and has terms. Every test of this kind must
    // use both conditions, because visible_ is empty otherwise.
    return filtered_ && filterExpr_ ? int(visible_.size()) : int(store_->rows.size());
}

int Dataset::recordCount() const { return visibleCount(); }

// The caller must keep viewRow between 0 and visibleCount() - 1, as no range is checked here. With
// visible_ holding 2, 5, 7, view row 1 is store row 5.
int Dataset::storeRowOfView(int viewRow) const
{
    return filtered_ && filterExpr_ ? visible_[size_t(viewRow)] : viewRow;
}

// Terms are joined by AND and the first failing one ends the test. Field names are resolved here,
// so an unknown name throws when a row is tested, not when the expression is parsed.
bool Dataset::rowPassesFilter(int storeRow) const
{
    if (!filterExpr_)
        return true;
    for (const auto& term : filterExpr_->terms) {
        const Field* f = findField(term.field);
        if (!f)
            throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(datasetName(), term.field));
        if (!detail::Filter::matches(term, rowValue(storeRow, *f)))
            return false;
    }
    return true;
}

// Store rows are tested in ascending order, so the filtered view keeps the order of the store.
// With no filter in force the list stays empty.
void Dataset::rebuildVisible()
{
    visible_.clear();
    if (!filtered_ || !filterExpr_ || !isActive())
        return;
    const int n = int(store_->rows.size());
    for (int i = 0; i < n; ++i)
        if (rowPassesFilter(i))
            visible_.push_back(i);
}

int Dataset::currentRow() const
{
    if (state_ == DatasetState::Insert)
        return insertPos_;
    return current_;
}

// Runs after current_ is set. It marks the calculated values of the row arrived at as stale, and
// it calls afterScroll even when disabled controls or an unchanged row number hold back
// currentChanged.
void Dataset::scrolled(int previousRow)
{
    if (current_ >= 0 && store_->extra > 0)
        store_->rows[size_t(storeRowOfView(current_))].calcValid = false;
    if (!controlsDisabled() && previousRow != current_)
        Q_EMIT currentChanged(current_);
    afterScroll(*this);
}

void Dataset::first()
{
    checkBrowseMode();
    beforeScroll(*this);
    const int prev = current_;
    resetPosition();
    scrolled(prev);
}

void Dataset::last()
{
    checkBrowseMode();
    beforeScroll(*this);
    const int prev = current_;
    const int n = visibleCount();
    // An empty view gives -1 here, and then both bof_ and eof_ are true.
    current_ = n - 1;
    eof_ = true;
    bof_ = n == 0;
    scrolled(prev);
}

void Dataset::next()
{
    if (state_ != DatasetState::Browse) // browsing, there is nothing to post or cancel
        checkBrowseMode();
    const int n = visibleCount();
    // On the last row only eof_ changes: the cursor stays and no scroll events run. A loop that
    // goes on until eof_ is set thus handles the last row once.
    if (current_ + 1 >= n) {
        eof_ = true;
        return;
    }
    beforeScroll(*this);
    const int prev = current_;
    ++current_;
    bof_ = false;
    eof_ = false;
    scrolled(prev);
}

void Dataset::prior()
{
    checkBrowseMode();
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    beforeScroll(*this);
    const int prev = current_;
    --current_;
    bof_ = false;
    eof_ = false;
    scrolled(prev);
}

// Returns the distance really moved, which is shorter at either end. With 10 rows and current_ at
// 7, a distance of 5 is clamped to row 9, returns 2 and sets eof_.
int Dataset::moveBy(int distance)
{
    checkBrowseMode();
    const int n = visibleCount();
    if (n == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    const int target = std::clamp(current_ + distance, 0, n - 1);
    const int moved = target - current_;
    // The flags mark an attempt to go past an end, so they are set even if the cursor cannot move.
    // From row 7 of 10, a distance of 2 lands exactly on row 9 and does not set eof_.
    if (distance > 0 && moved < distance)
        eof_ = true;
    if (distance < 0 && moved > distance)
        bof_ = true;
    if (moved != 0) {
        beforeScroll(*this);
        const int prev = current_;
        current_ = target;
        if (distance > 0)
            bof_ = false;
        if (distance < 0)
            eof_ = false;
        scrolled(prev);
    }
    return moved;
}

void Dataset::setCurrentRow(int viewRow)
{
    checkBrowseMode();
    const int n = visibleCount();
    if (n == 0)
        return;
    viewRow = std::clamp(viewRow, 0, n - 1);
    if (viewRow == current_)
        return;
    beforeScroll(*this);
    const int prev = current_;
    current_ = viewRow;
    bof_ = eof_ = false;
    scrolled(prev);
}

// Scans the view from the top and returns the first match as a view row, or -1. Rows hidden by the
// filter are not found.
int Dataset::findRow(const QString& keyFields, const QVariant& keyValues, LocateOptions options) const
{
    const QStringList names = splitNames(keyFields);
    std::vector<const Field*> keys;
    for (const QString& n : names)
        keys.push_back(fieldByName(n));
    QVariantList values;
    // A single key field takes keyValues as it stands. Several fields need a list with one value
    // for each, in the order of the names, or the count check throws.
    if (keys.size() == 1)
        values << keyValues;
    else
        values = keyValues.toList();
    if (values.size() != int(keys.size()))
        throw DatabaseError(QStringLiteral("%1: %2 key values for %3 key fields")
                                .arg(datasetName())
                                .arg(values.size())
                                .arg(keys.size()));
    const int n = visibleCount();
    for (int v = 0; v < n; ++v) {
        const int sr = storeRowOfView(v);
        bool all = true;
        for (size_t k = 0; k < keys.size() && all; ++k)
            all = keyEquals(rowValue(sr, *keys[k]), values[int(k)], options);
        if (all)
            return v;
    }
    return -1;
}

// A failed search fires no scroll events and leaves bof_ and eof_ alone. A hit fires them even if
// the row found is already the current one.
bool Dataset::locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options)
{
    checkBrowseMode();
    const int v = findRow(keyFields, keyValues, options);
    if (v < 0)
        return false;
    beforeScroll(*this);
    const int prev = current_;
    current_ = v;
    bof_ = eof_ = false;
    scrolled(prev);
    return true;
}

// Searches without moving the cursor, with exact and case-sensitive keys. One result field gives
// its plain value, several give a list in the order named, and a closed dataset or no match gives
// an invalid QVariant.
QVariant Dataset::lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) const
{
    if (!isActive())
        return QVariant();
    const int v = findRow(keyFields, keyValues, {});
    if (v < 0)
        return QVariant();
    const int sr = storeRowOfView(v);
    const QStringList names = splitNames(resultFields);
    if (names.size() == 1)
        return rowValue(sr, *fieldByName(names.first()));
    QVariantList out;
    for (const QString& n : names)
        out << rowValue(sr, *fieldByName(n));
    return out;
}

Bookmark Dataset::bookmark() const
{
    if (!isActive())
        return {};
    if (state_ == DatasetState::Edit)
        return {store_->rows[size_t(editStoreRow_)].id};
    // A record being inserted has no store row, hence no id to remember.
    if (state_ == DatasetState::Insert || current_ < 0)
        return {};
    return {store_->rows[size_t(storeRowOfView(current_))].id};
}

// A bookmark holds a row id, not a position, so it is looked up in the current view. A row that
// the filter hides makes it invalid although the row is still stored.
bool Dataset::bookmarkValid(const Bookmark& b) const
{
    if (b.isNull() || !isActive())
        return false;
    const int n = visibleCount();
    for (int v = 0; v < n; ++v)
        if (store_->rows[size_t(storeRowOfView(v))].id == b.id)
            return true;
    return false;
}

void Dataset::gotoBookmark(const Bookmark& b)
{
    checkBrowseMode();
    const int n = visibleCount();
    for (int v = 0; v < n; ++v)
        if (store_->rows[size_t(storeRowOfView(v))].id == b.id) {
            beforeScroll(*this);
            const int prev = current_;
            current_ = v;
            bof_ = eof_ = false;
            scrolled(prev);
            return;
        }
    // Unlike locate, which returns false, a missing row is an error here.
    throw DatabaseError(QStringLiteral("%1: Record not found").arg(datasetName()));
}

// ---------------------------------------------------------------- filter

void Dataset::setFilter(const QString& expression)
{
    // Parsing comes before any member changes, so if it throws, the previous filter stays in
    // place.
    auto parsed = detail::Filter::parse(expression);
    if (isActive())
        checkBrowseMode();
    filterText_ = expression;
    // An expression without terms is stored as null, which the other functions read as no filter.
    filterExpr_ = parsed->terms.empty() ? nullptr : std::move(parsed);
    if (isActive() && filtered_) {
        // current_ is an index into the filtered view, so the list is rebuilt before the position
        // is reset, and listeners are told last.
        rebuildVisible();
        resetPosition();
        notifyReset();
        if (!controlsDisabled())
            Q_EMIT currentChanged(current_);
    }
}

// Without an expression, switching on leaves every row in view, but the position is still reset.
void Dataset::setFiltered(bool on)
{
    if (on == filtered_)
        return;
    if (isActive())
        checkBrowseMode();
    filtered_ = on;
    if (isActive()) {
        rebuildVisible();
        resetPosition();
        notifyReset();
        if (!controlsDisabled())
            Q_EMIT currentChanged(current_);
    }
}

// ---------------------------------------------------------------- view rows

int Dataset::viewRowCount() const { return visibleCount() + (state_ == DatasetState::Insert ? 1 : 0); }

QVariant Dataset::valueAt(int viewRow, int fieldIndex) const
{
    const Field* f = field(fieldIndex);
    if (viewRow < 0 || viewRow >= viewRowCount())
        return QVariant();
    if (state_ == DatasetState::Insert) {
        if (viewRow == insertPos_)
            return editBuffer_[size_t(f->column_)];
        // Rows below the inserted one are shifted down by one. With insertPos_ at 2, view row 3
        // shows what is row 2 without the insertion.
        if (viewRow > insertPos_)
            --viewRow;
    }
    const int sr = storeRowOfView(viewRow);
    // The record being edited shows its pending values from the edit buffer, not the stored ones.
    if (state_ == DatasetState::Edit && sr == editStoreRow_)
        return editBuffer_[size_t(f->column_)];
    return rowValue(sr, *f);
}

QString Dataset::displayTextAt(int viewRow, int fieldIndex) const
{
    const Field* f = field(fieldIndex);
    // A shortcut that formats straight from the stored cell. It is limited to Browse state because
    // otherwise the row may live in editBuffer_ or be shifted by an insertion. When
    // storedDisplayText gives nothing, the general path below takes over.
    if (state_ == DatasetState::Browse && f->kind_ == FieldKind::Data && f->column_ >= 0 && viewRow >= 0
        && viewRow < viewRowCount()) {
        const detail::RowInfo& r = store_->rows[size_t(storeRowOfView(viewRow))];
        if (std::optional<QString> text = f->storedDisplayText(&store_->cells[r.cur + quint32(f->column_)]))
            return *std::move(text);
    }
    return f->formatValue(valueAt(viewRow, fieldIndex), true);
}

// Gives a null bookmark both for a row out of range and for the record being inserted.
Bookmark Dataset::bookmarkAt(int viewRow) const
{
    if (viewRow < 0 || viewRow >= viewRowCount())
        return {};
    if (state_ == DatasetState::Insert) {
        if (viewRow == insertPos_)
            return {};
        if (viewRow > insertPos_)
            --viewRow;
    }
    return {store_->rows[size_t(storeRowOfView(viewRow))].id};
}

UpdateStatus Dataset::updateStatusAt(int viewRow) const
{
    if (viewRow < 0 || viewRow >= viewRowCount())
        return UpdateStatus::Unmodified;
    if (state_ == DatasetState::Insert) {
        // The pending record reports Inserted before it has a store row to hold a status.
        if (viewRow == insertPos_)
            return UpdateStatus::Inserted;
        if (viewRow > insertPos_)
            --viewRow;
    }
    return store_->rows[size_t(storeRowOfView(viewRow))].status;
}

} // namespace platform::data
