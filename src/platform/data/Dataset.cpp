#include "platform/data/Dataset.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DateConv.h"
#include "platform/data/detail/Filter.h"
#include "platform/data/detail/RowStore.h"

#include <algorithm>
#include <cmath>

namespace platform::data {

using detail::Cell;
using detail::CellKind;
using detail::RowInfo;

namespace {

bool isNullish(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QStringList splitNames(const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(u';', Qt::SkipEmptyParts))
        out << n.trimmed();
    return out;
}

// Equality of a typed field value and a key value, as locate and look-ups compare them.
bool keyEquals(const QVariant& value, const QVariant& key, LocateOptions options)
{
    const bool vn = isNullish(value), kn = isNullish(key);
    if (vn || kn)
        return vn && kn;
    const int vt = value.typeId();
    if (vt == QMetaType::QString || key.typeId() == QMetaType::QString) {
        const QString a = value.toString(), b = key.toString();
        const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive
                                                                                       : Qt::CaseSensitive;
        if (vt == QMetaType::QString) {
            if (options.testFlag(LocateOption::PartialKey))
                return a.startsWith(b, cs);
            return a.compare(b, cs) == 0;
        }
        bool ok = false;
        const double kd = b.toDouble(&ok);
        return ok && value.toDouble() == kd;
    }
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

// Restores the calculation context when a calculation ends, also by an exception.
struct ContextGuard {
    int& ref;
    int saved;
    ContextGuard(int& r, int v) : ref(r), saved(r) { ref = v; }
    ~ContextGuard() { ref = saved; }
};

} // namespace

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
        close();
    }
    beforeOpen(*this);
    int calcCount = 0;
    for (const Field& f : allFields_)
        if (f.kind_ != FieldKind::Data)
            ++calcCount;
    store_->clear();
    store_->extra = calcCount;
    try {
        openData(*store_);
        if (store_->width == 0 && !store_->columns.empty())
            store_->width = int(store_->columns.size()) + calcCount;
        buildFields();
    } catch (...) {
        store_->clear();
        throw;
    }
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
    if (updatesPending())  // re-reading would drop them without a word
        throw DatabaseError(QStringLiteral("%1: cannot refresh with cached updates pending").arg(datasetName()));
    const int pos = current_;
    int calcCount = 0;
    for (const Field& f : allFields_)
        if (f.kind_ != FieldKind::Data)
            ++calcCount;
    store_->clear();
    store_->extra = calcCount;
    openData(*store_);
    buildFields();
    rebuildVisible();
    const int n = visibleCount();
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
    store_->cells.clear();
    store_->text.clear();
    store_->blobs.clear();
    store_->rows.clear();
    store_->deleted.clear();
    visible_.clear();
    resetPosition();
    notifyReset();
    if (!controlsDisabled())
        Q_EMIT currentChanged(-1);
}

void Dataset::buildFields()
{
    std::vector<Field*> layout;
    const auto& cols = store_->columns;
    std::vector<QString> names;
    for (size_t i = 0; i < cols.size(); ++i) {
        // Repeated column names get a suffix, as the original's field list does.
        QString name = cols[i].name;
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
            type = anyText ? FieldType::String
                   : anyBlob ? FieldType::Blob
                   : anyReal ? FieldType::Float
                   : anyInt  ? FieldType::LargeInt
                             : FieldType::String;
        }
        Field* f = nullptr;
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
        for (const auto& [n, t] : typeOverrides_)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                f->type_ = t;
        f->column_ = int(i);
        layout.push_back(f);
    }
    int col = int(cols.size());
    for (Field& f : allFields_)
        if (f.kind_ != FieldKind::Data) {
            f.column_ = col++;
            layout.push_back(&f);
        }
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
    fields_.push_back(&allFields_.back());
    fields_.back()->index_ = int(fields_.size()) - 1;
    return &allFields_.back();
}

Field* Dataset::addLookupField(const QString& name, FieldType type, const QString& keyFields, Dataset* lookupDataset,
                               const QString& lookupKeyFields, const QString& lookupResultField, int size)
{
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
    typeOverrides_.emplace_back(name, type);
    if (Field* f = findField(name))
        f->type_ = type;
}

QVariant Dataset::rowValue(int storeRow, const Field& f) const
{
    const RowInfo& r = store_->rows[size_t(storeRow)];
    if (f.kind_ != FieldKind::Data && calcContextRow_ == -2)
        ensureCalculated(storeRow);
    return f.toFieldValue(store_->raw(store_->cells[r.cur + quint32(f.column_)]));
}

QVariant Dataset::fieldValue(const Field& f) const
{
    if (f.column_ < 0 || !isActive()) {
        if (f.kind_ != FieldKind::Data && !isActive())
            return QVariant();
        throw DatabaseError(QStringLiteral("%1: Field '%2' is not open").arg(datasetName(), f.name_));
    }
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

const void* Dataset::currentCell(const Field& f) const
{
    if (state_ != DatasetState::Browse || f.kind_ != FieldKind::Data || f.column_ < 0 || calcContextRow_ != -2 ||
        current_ < 0)
        return nullptr;
    const RowInfo& r = store_->rows[size_t(storeRowOfView(current_))];
    return &store_->cells[r.cur + quint32(f.column_)];
}

QString Dataset::cellText(const void* cell) const
{
    return store_->textOf(*static_cast<const Cell*>(cell));
}

QVariant Dataset::fieldOldValue(const Field& f) const
{
    if (f.column_ < 0 || !isActive() || state_ == DatasetState::Insert)
        return QVariant();
    const int sr = state_ == DatasetState::Edit ? editStoreRow_ : (current_ < 0 ? -1 : storeRowOfView(current_));
    if (sr < 0)
        return QVariant();
    const RowInfo& r = store_->rows[size_t(sr)];
    if (r.status == UpdateStatus::Inserted)
        return QVariant();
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
    if (calcContextRow_ != -2) {
        if (f.kind_ == FieldKind::Data)
            throw DatabaseError(QStringLiteral("%1: Field '%2' cannot be modified while calculating")
                                    .arg(datasetName(), f.name_));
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
    editAssigned_[size_t(f.column_)] = true;
    if (f.kind_ == FieldKind::Data && store_->extra > 0)
        calculateEditBuffer();
    if (!controlsDisabled())
        Q_EMIT fieldValueChanged(&f);
    f.onChange(f);
}

void Dataset::ensureCalculated(int storeRow) const
{
    if (store_->extra == 0)
        return;
    if (!store_->rows[size_t(storeRow)].calcValid)
        calculateRow(storeRow);
}

void Dataset::calculateRow(int storeRow) const
{
    auto* self = const_cast<Dataset*>(this);
    RowInfo& r = store_->rows[size_t(storeRow)];
    r.calcValid = true;
    ContextGuard guard(calcContextRow_, storeRow);
    for (Field* f : fields_) {
        if (f->kind_ == FieldKind::Data)
            continue;
        Cell& c = store_->cells[r.cur + quint32(f->column_)];
        c.kind = CellKind::Null;
        if (f->kind_ == FieldKind::Lookup && f->lookupDataset_ && f->lookupDataset_->isActive()) {
            QVariantList keys;
            for (const QString& k : splitNames(f->keyFields_))
                keys << fieldValue(*fieldByName(k));
            const QVariant v = f->lookupDataset_->lookup(f->lookupKeyFields_,
                                                         keys.size() == 1 ? keys.first() : QVariant(keys),
                                                         f->lookupResultField_);
            store_->store(c, f->toFieldValue(v));
        }
    }
    self->onCalcFields(*self);
}

void Dataset::calculateEditBuffer()
{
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

// ---------------------------------------------------------------- rows and position

int Dataset::visibleCount() const
{
    if (!isActive())
        return 0;
    return filtered_ && filterExpr_ ? int(visible_.size()) : int(store_->rows.size());
}

int Dataset::recordCount() const
{
    return visibleCount();
}

int Dataset::storeRowOfView(int viewRow) const
{
    return filtered_ && filterExpr_ ? visible_[size_t(viewRow)] : viewRow;
}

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
    current_ = n - 1;
    eof_ = true;
    bof_ = n == 0;
    scrolled(prev);
}

void Dataset::next()
{
    checkBrowseMode();
    const int n = visibleCount();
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

int Dataset::findRow(const QString& keyFields, const QVariant& keyValues, LocateOptions options) const
{
    const QStringList names = splitNames(keyFields);
    std::vector<const Field*> keys;
    for (const QString& n : names)
        keys.push_back(fieldByName(n));
    QVariantList values;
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
    if (state_ == DatasetState::Insert || current_ < 0)
        return {};
    return {store_->rows[size_t(storeRowOfView(current_))].id};
}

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
    throw DatabaseError(QStringLiteral("%1: Record not found").arg(datasetName()));
}

// ---------------------------------------------------------------- editing

void Dataset::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(datasetName()));
    beforeEdit(*this);
    const int sr = storeRowOfView(current_);
    ensureCalculated(sr);
    const RowInfo& r = store_->rows[size_t(sr)];
    editBuffer_.assign(size_t(store_->width), QVariant());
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
    beforeInsert(*this);
    beforeScroll(*this);
    editBuffer_.assign(size_t(store_->width), QVariant());
    editAssigned_.assign(size_t(store_->width), false);
    editStoreRow_ = -1;
    insertPos_ = viewRow;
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
    editAssigned_.assign(size_t(store_->width), false);  // defaults are no change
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
    r.calcValid = false;
}

void Dataset::post()
{
    checkActive();
    if (!isEditing())
        return;
    beforePost(*this);  // an Abort here leaves the record as it is, in its state

    const bool inserting = state_ == DatasetState::Insert;
    // Without cached updates a writing dataset writes now; a failure leaves the record being edited.
    if (!cachedUpdates_ && writesUpdates()) {
        QVariantList values, old;
        values.reserve(int(fields_.size()));
        for (Field* f : fields_) {
            values << editBuffer_[size_t(f->column_)];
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
        if (insertPos_ < visibleCount())
            at = size_t(storeRowOfView(insertPos_));
        store_->rows.insert(store_->rows.begin() + qsizetype(at), r);
        writeEditBuffer(int(at));
        if (filtered_ && filterExpr_) {
            rebuildVisible();
            const auto it = std::find(visible_.begin(), visible_.end(), int(at));
            current_ = it == visible_.end() ? std::min(insertPos_, int(visible_.size()) - 1)
                                            : int(it - visible_.begin());
        } else {
            current_ = int(at);
        }
        viewRow = insertPos_;
    } else {
        RowInfo& r = store_->rows[size_t(editStoreRow_)];
        if (cachedUpdates_) {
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
            r.old = RowInfo::kNone;
        }
        writeEditBuffer(editStoreRow_);
        if (filtered_ && filterExpr_) {
            rebuildVisible();
            const auto it = std::find(visible_.begin(), visible_.end(), editStoreRow_);
            current_ = it == visible_.end() ? std::min(current_, int(visible_.size()) - 1)
                                            : int(it - visible_.begin());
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
    const int pos = inserting ? insertPos_ : current_;
    editBuffer_.clear();
    editAssigned_.clear();
    editStoreRow_ = -1;
    insertPos_ = -1;
    setState(DatasetState::Browse);
    if (!controlsDisabled()) {
        if (inserting) {
            Q_EMIT rowRemoved(pos);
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
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(datasetName()));
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(datasetName()));
    beforeDelete(*this);  // an Abort here leaves the record where it is
    beforeScroll(*this);
    const int sr = state_ == DatasetState::Edit ? editStoreRow_ : storeRowOfView(current_);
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
    if (isEditing()) {
        editBuffer_.clear();
        editAssigned_.clear();
        editStoreRow_ = -1;
        setState(DatasetState::Browse);
    }
    RowInfo r = store_->rows[size_t(sr)];
    if (cachedUpdates_ && r.status != UpdateStatus::Inserted) {
        if (r.changeSeq == 0)
            r.changeSeq = store_->nextChange++;
        r.status = UpdateStatus::Deleted;
        store_->deleted.push_back(r);
    }
    store_->rows.erase(store_->rows.begin() + sr);
    const int removedView = current_;
    rebuildVisible();
    const int n = visibleCount();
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
        if (k >= values.size())
            break;
        store_->store(store_->cells[r.cur + quint32(f->column_)], f->toFieldValue(values[k++]));
    }
    r.old = RowInfo::kNone;
    r.status = UpdateStatus::Unmodified;
    r.changeSeq = 0;
    r.calcValid = false;
    if (!controlsDisabled())
        Q_EMIT rowChanged(current_);
}

// ---------------------------------------------------------------- cached updates

void Dataset::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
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
        int row;  // store row, or -1 - index into deleted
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
            if (p.row >= 0)
                ensureCalculated(p.row);
            values.clear();
            old.clear();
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
        if (r.old != RowInfo::kNone) {
            r.cur = r.old;
            r.old = RowInfo::kNone;
        }
        r.status = UpdateStatus::Unmodified;
        r.changeSeq = 0;
        r.calcValid = false;
        // Back to its place among the rows read with it (ids grow in reading order).
        const auto at = std::find_if(rows.begin(), rows.end(), [&](const RowInfo& x) { return x.id > r.id; });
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
    if (state_ == DatasetState::Insert)
        return UpdateStatus::Inserted;
    if (!isActive() || current_ < 0)
        return UpdateStatus::Unmodified;
    return store_->rows[size_t(storeRowOfView(current_))].status;
}

// ---------------------------------------------------------------- controls and filter

void Dataset::disableControls()
{
    ++disableCount_;
}

void Dataset::enableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ > 0)
        return;
    Q_EMIT stateChanged(state_);
    Q_EMIT rowsReset();
    Q_EMIT currentChanged(currentRow());
    Q_EMIT controlsEnabled();
}

void Dataset::setFilter(const QString& expression)
{
    auto parsed = detail::Filter::parse(expression);
    if (isActive())
        checkBrowseMode();
    filterText_ = expression;
    filterExpr_ = parsed->terms.empty() ? nullptr : std::move(parsed);
    if (isActive() && filtered_) {
        rebuildVisible();
        resetPosition();
        notifyReset();
        if (!controlsDisabled())
            Q_EMIT currentChanged(current_);
    }
}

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

int Dataset::viewRowCount() const
{
    return visibleCount() + (state_ == DatasetState::Insert ? 1 : 0);
}

QVariant Dataset::valueAt(int viewRow, int fieldIndex) const
{
    const Field* f = field(fieldIndex);
    if (viewRow < 0 || viewRow >= viewRowCount())
        return QVariant();
    if (state_ == DatasetState::Insert) {
        if (viewRow == insertPos_)
            return editBuffer_[size_t(f->column_)];
        if (viewRow > insertPos_)
            --viewRow;
    }
    const int sr = storeRowOfView(viewRow);
    if (state_ == DatasetState::Edit && sr == editStoreRow_)
        return editBuffer_[size_t(f->column_)];
    return rowValue(sr, *f);
}

QString Dataset::displayTextAt(int viewRow, int fieldIndex) const
{
    return field(fieldIndex)->formatValue(valueAt(viewRow, fieldIndex), true);
}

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
        if (viewRow == insertPos_)
            return UpdateStatus::Inserted;
        if (viewRow > insertPos_)
            --viewRow;
    }
    return store_->rows[size_t(storeRowOfView(viewRow))].status;
}

} // namespace platform::data
