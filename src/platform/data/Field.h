#pragma once
// A field of a dataset: a column of the current record (or a calculated or look-up value), typed, with
// its old value, its display format and an OnChange event. Field objects belong to their dataset and keep
// their address, display format and handlers across close and re-open while the column keeps its name.
#include "platform/data/EventList.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform::data {

class Dataset;

enum class FieldType {
    Unknown,
    String,
    SmallInt,
    Integer,
    Word,
    LargeInt,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    Memo,
    Blob,
    Graphic,
};

enum class FieldKind { Data, Calculated, Lookup };

bool isNumericType(FieldType t);
bool isIntegerType(FieldType t);
bool isDateTimeType(FieldType t);
bool isBlobType(FieldType t); // Memo, Blob, Graphic

class Field {
public:
    Dataset* dataset() const { return dataset_; }
    const QString& fieldName() const { return name_; }
    int index() const { return index_; } // position among the dataset's fields, -1 when not in its layout
    FieldKind kind() const { return kind_; }
    bool isCalculated() const { return kind_ != FieldKind::Data; }

    FieldType dataType() const { return type_; }
    void setDataType(FieldType type);  // also after open: values are converted on read
    int size() const { return size_; } // declared text length, 0 when unknown

    // Presentation (read by grids, bound controls and reports).
    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& label) { label_ = label; }
    QString displayName() const { return displayLabel(); }
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    // The class library's edit mask (EditMask.h): the bound edits type and show the value through it.
    const QString& editMask() const { return editMask_; }
    void setEditMask(const QString& mask);
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }

    // The value in the current record (the record being edited in the edit and insert states).
    bool isNull() const;      // also true for an empty text
    QVariant value() const;   // typed: QString, qint64, double, QDateTime, QDate, QByteArray; null QVariant
    QString asString() const; // numbers with the decimal separator of formatSettings(); "" for null
    qint64 asInteger() const; // floats rounded; 0 for null
    double asFloat() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    QByteArray asBytes() const;
    bool asBoolean() const;      // non-zero number or "S"/"T"/"1"
    QString displayText() const; // with the display format; "" for null

    // Writing needs the edit or insert state (calculated fields: also inside OnCalcFields).
    void setValue(const QVariant& v);
    void setAsString(const QString& v); // converted to the field's type; throws DatabaseError when invalid
    void setAsInteger(qint64 v);
    void setAsFloat(double v);
    void setAsDateTime(const QDateTime& v);
    void setAsDate(const QDate& v);
    void setAsBytes(const QByteArray& v);
    void clear(); // NULL

    // The value as read from the database (Null for an inserted record) and the current one.
    QVariant oldValue() const;
    QVariant newValue() const { return value(); }
    // Set in the current edit or insert (the blob "modified" flag of the original).
    bool isModified() const;

    // Called after each assignment in the edit and insert states.
    EventList<Field&> onChange;

    // Look-up definition (kind Lookup).
    const QString& keyFields() const { return keyFields_; }
    Dataset* lookupDataset() const;
    const QString& lookupKeyFields() const { return lookupKeyFields_; }
    const QString& lookupResultField() const { return lookupResultField_; }

    // Conversions used by the dataset for values of this field's type.
    QVariant toFieldValue(const QVariant& raw) const;
    QString formatValue(const QVariant& typed, bool forDisplay) const;

private:
    friend class Dataset;
    Field(Dataset* dataset, QString name, FieldType type, FieldKind kind, int size);
    QString formatDate(const QDate& date, const QTime& time, bool forDisplay) const;
    // The display text of a stored cell; null when the cell needs the typed value's way.
    std::optional<QString> storedDisplayText(const void* cell) const;

    Dataset* dataset_;
    QString name_;
    QString label_;
    FieldType type_;
    FieldKind kind_;
    int size_;
    int index_ = -1;  // field index
    int column_ = -1; // column in the record storage
    QString displayFormat_;
    QString editMask_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool typeOverridden_ = false;
    QString keyFields_;
    QPointer<Dataset> lookupDataset_;
    QString lookupKeyFields_;
    QString lookupResultField_;
};

} // namespace platform::data
