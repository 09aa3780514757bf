#pragma once
// The dataset: the original's query component as the screens use it. Rows are read whole at open and kept
// compactly; a current record; the states browse, edit and insert; typed fields; calculated and look-up
// fields; events that may veto with platform::Abort; cached updates; bookmarks; a filter; and Qt signals
// so that bound controls and grid models follow it.
//
// Rows seen by controls ("view rows") are the rows that pass the filter, in dataset order, plus, in the
// insert state, the record being inserted at currentRow(). Signals carrying a view row are emitted after
// the change, with indexes valid after it. While controls are disabled no signal is emitted; the last
// enableControls() emits rowsReset() and currentChanged().
#include "platform/data/EventList.h"
#include "platform/data/Field.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <deque>
#include <memory>
#include <vector>

namespace platform::data {

namespace detail {
class RowStore;
struct Filter;
} // namespace detail

enum class DatasetState { Inactive, Browse, Edit, Insert, CalcFields };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

// A record's identity; valid while the record exists and passes the filter.
struct Bookmark {
    quint64 id = 0;
    bool isNull() const { return id == 0; }
    bool operator==(const Bookmark&) const = default;
};
inline size_t qHash(const Bookmark& b, size_t seed = 0) noexcept { return ::qHash(b.id, seed); }

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    // ---- open and close ----
    void open();
    void close();
    bool isActive() const { return state_ != DatasetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    // Reads the rows again and stays at the same position (not while cached updates are pending).
    void refresh();
    void fetchAll() {} // rows are read whole at open
    DatasetState state() const { return calcContextRow_ != -2 ? DatasetState::CalcFields : state_; }
    bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }

    // ---- fields ----
    int fieldCount() const { return int(fields_.size()); }
    Field* field(int index) const;                 // throws DatabaseError when out of range
    Field* findField(const QString& name) const;   // case-insensitive; nullptr when absent
    Field* fieldByName(const QString& name) const; // throws DatabaseError "Field 'X' not found"
    QStringList fieldNames() const;
    const std::vector<Field*>& fields() const { return fields_; }
    // Declared before open; kept across re-opens. OnCalcFields fills calculated fields.
    Field* addCalculatedField(const QString& name, FieldType type, int size = 0);
    // Value of lookupResultField in the first row of lookupDataset whose lookupKeyFields match keyFields
    // of this record (names separated by ";").
    Field* addLookupField(const QString& name, FieldType type, const QString& keyFields, Dataset* lookupDataset,
                          const QString& lookupKeyFields, const QString& lookupResultField, int size = 0);
    // Gives a column a type other than the one read from the database (kept across re-opens).
    void setFieldTypeOverride(const QString& name, FieldType type);

    // ---- the current record ----
    int recordCount() const; // rows that pass the filter (the record being inserted not counted)
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void next();
    void prior();
    void last();
    int moveBy(int distance); // returns the distance moved
    int currentRow() const;   // 0-based view row of the current record, -1 when there is none
    void setCurrentRow(int viewRow);
    // Moves to the first row whose fields (names separated by ";") equal the values; false leaves the
    // current record where it was.
    bool locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options = {});
    // The values of resultFields (";") of the first row matching, without moving; invalid when none.
    QVariant lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) const;
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& b) const;
    void gotoBookmark(const Bookmark& b); // throws DatabaseError "Record not found" when not valid

    // ---- editing ----
    void edit();
    void insert(); // before the current record
    void append(); // after the last record
    void post();
    void cancel();
    void deleteRecord();
    bool isModified() const; // the record being edited has assigned fields
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    // Puts values (by field position, data fields only) into the current record and marks it as read
    // from the database: nothing of it is pending afterwards. Browse state only.
    void replaceCurrentRow(const QVariantList& values);

    // ---- cached updates ----
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    bool updatesPending() const;
    // Writes every pending change through the update object, in the order the changes were made. The
    // changes stay pending (commitUpdates clears them), so a rolled-back save can apply them again.
    // Outside a transaction the writes run in one transaction of their own.
    void applyUpdates();
    void commitUpdates();              // the pending changes become the read values
    void cancelUpdates();              // every pending change undone
    UpdateStatus updateStatus() const; // of the current record

    // ---- controls ----
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // ---- filter: terms "FIELD op value" joined by AND; op = <> < > <= >=, IS NULL, IS NOT NULL;
    //      values are numbers, 'texts' or NULL ----
    void setFilter(const QString& expression);
    const QString& filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    // ---- rows for grids and reports (view rows, see above) ----
    int viewRowCount() const;
    QVariant valueAt(int viewRow, int fieldIndex) const;
    QString displayTextAt(int viewRow, int fieldIndex) const;
    Bookmark bookmarkAt(int viewRow) const;
    UpdateStatus updateStatusAt(int viewRow) const;

    // ---- bound controls ----
    // Each bound control writes the edit it holds into the record here (the original's UpdateRecord). A post
    // runs it before any BeforePost handler, so the record's checks see what the user typed wherever the
    // cursor is; an error (a text that is no valid value) stops the post.
    EventList<Dataset&> onUpdateRecord;
    void updateRecord();

    // ---- events ----
    EventList<Dataset&> beforeOpen, afterOpen, beforeClose, afterClose, beforeScroll, afterScroll, onNewRecord,
        beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel,
        beforeDelete, afterDelete, onCalcFields;

Q_SIGNALS:
    void activeChanged(bool active);
    void stateChanged(platform::data::DatasetState state);
    void currentChanged(int viewRow);
    void fieldValueChanged(platform::data::Field* field); // a field of the current record changed
    void rowsReset();                                     // all rows changed (open, refresh, filter...)
    void rowInserted(int viewRow);
    void rowRemoved(int viewRow);
    void rowChanged(int viewRow);
    void controlsEnabled();

protected:
    // A column as the data source describes it.
    struct ColumnDef {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
    };

    // Fills columns and rows (the store is empty and its columns unset).
    virtual void openData(detail::RowStore& store) = 0;
    virtual void closeData() {}
    // Whether open() of an active dataset reads again (its statement changed).
    virtual bool needsReopen() const { return false; }
    // Writes one pending change; values and old values by field position (data fields only).
    virtual void applyChange(UpdateKind kind, const QVariantList& values, const QVariantList& oldValues);
    // Whether pending changes are written anywhere (false: they stay in memory).
    virtual bool writesUpdates() const { return false; }
    virtual void beginApply() {}
    virtual void endApply(bool ok) {}
    // Non-cached post and delete write at once.
    detail::RowStore& store() { return *store_; }
    void clearRows(); // drops every row (and pending change), staying open
    void checkActive() const;
    void checkBrowse(const char* action) const;
    void checkBrowseMode(); // posts a modified record being edited, cancels an unmodified one
    QString datasetName() const;

    std::vector<ColumnDef> declaredColumns_; // used by datasets with declared columns

private:
    friend class Field;

    // field values
    QVariant fieldValue(const Field& f) const;
    // The stored cell of a data field in the current record, when reading it needs no conversion
    // context (browse state); nullptr otherwise.
    // Hidden, as the walk helpers below: called only inside the library, so that they are inlined.
    Q_DECL_HIDDEN const void* currentCell(const Field& f) const;
    Q_DECL_HIDDEN QString cellText(const void* cell) const;
    QVariant fieldOldValue(const Field& f) const;
    void setFieldValue(Field& f, const QVariant& typed);
    bool fieldModified(const Field& f) const;
    QVariant rowValue(int storeRow, const Field& f) const;
    void ensureCalculated(int storeRow) const;
    void calculateRow(int storeRow) const;
    void calculateEditBuffer();

    void buildFields();
    void resetPosition();
    Q_DECL_HIDDEN int storeRowOfView(int viewRow) const; // -1 for the record being inserted
    Q_DECL_HIDDEN int visibleCount() const;
    void rebuildVisible();
    bool rowPassesFilter(int storeRow) const;
    Q_DECL_HIDDEN void scrolled(int previousRow);
    void setState(DatasetState s);
    void notifyReset();
    void writeEditBuffer(int storeRow);
    void beginInsertAt(int viewRow);
    int findRow(const QString& keyFields, const QVariant& keyValues, LocateOptions options) const;

    std::unique_ptr<detail::RowStore> store_;
    std::deque<Field> allFields_; // every field ever made (stable addresses)
    std::vector<Field*> fields_;  // the current layout
    std::vector<std::pair<QString, FieldType>> typeOverrides_;
    DatasetState state_ = DatasetState::Inactive;
    int current_ = -1; // view row (visible rows only)
    bool eof_ = true;
    bool bof_ = true;
    bool cachedUpdates_ = false;
    bool readOnly_ = false;
    int disableCount_ = 0;
    bool dirtyWhileDisabled_ = false;

    // the record being edited or inserted: one value per column, typed
    std::vector<QVariant> editBuffer_;
    std::vector<bool> editAssigned_;
    int editStoreRow_ = -1; // edited row; -1 when inserting
    int insertPos_ = -1;    // view row of the record being inserted

    // filter
    QString filterText_;
    bool filtered_ = false;
    std::unique_ptr<detail::Filter> filterExpr_;
    std::vector<int> visible_; // store rows passing the filter (used when filtered_)

    mutable int calcContextRow_ = -2; // store row being calculated; -1 the edit buffer
};

} // namespace platform::data

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::data::LocateOptions)
