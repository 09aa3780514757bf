#pragma once
// Statement parameters: by name (case-insensitive, ":wordsearch" is "WordSearch") and by position, each
// with a data type and a value. An unassigned parameter binds NULL; an empty text binds NULL (Oracle).
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>

namespace platform::data {

enum class ParamType { Unknown, String, Integer, Float, Date, DateTime, Clob, Blob };
enum class ParamDirection { In, Out, InOut };

class Param {
public:
    Param() = default;
    explicit Param(QString name, ParamType type = ParamType::Unknown, ParamDirection direction = ParamDirection::In);

    const QString& name() const { return name_; }
    ParamType dataType() const { return type_; }
    void setDataType(ParamType type) { type_ = type; }
    ParamDirection direction() const { return direction_; }
    void setDirection(ParamDirection d) { direction_ = d; }

    // Setters fix the type as Delphi's AsXxx do.
    void setAsString(const QString& v);
    void setAsInteger(qint64 v);
    void setAsFloat(double v);
    void setAsDate(const QDate& v);
    void setAsDateTime(const QDateTime& v);
    void setAsClob(const QString& v);
    void setAsBlob(const QByteArray& v);
    // Keeps the declared type when there is one, else takes it from the value.
    void setValue(const QVariant& v);
    void clear(); // NULL, type kept

    const QVariant& value() const { return value_; }
    bool isNull() const; // NULL, unassigned or an empty text
    bool isBound() const { return bound_; }
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;

    // The value as it goes to the driver: NULL for null and '' (Oracle), dates as QDateTime/QDate.
    QVariant bindValue() const;

private:
    friend class Params;
    QString name_;
    ParamType type_ = ParamType::Unknown;
    ParamDirection direction_ = ParamDirection::In;
    QVariant value_;
    bool bound_ = false;
};

class Params {
public:
    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    Param& operator[](int index); // throws DatabaseError when out of range
    const Param& operator[](int index) const;

    Param* findParam(const QString& name); // nullptr when absent
    const Param* findParam(const QString& name) const;
    Param& paramByName(const QString& name); // throws DatabaseError "Parameter 'X' not found"
    const Param& paramByName(const QString& name) const;
    QStringList names() const;

    // Adds a parameter (or returns the one of that name).
    Param& add(const QString& name, ParamType type = ParamType::Unknown, ParamDirection dir = ParamDirection::In);
    // Copies type and value of every same-named parameter of other.
    void assignValues(const Params& other);
    void clear() { items_.clear(); }

private:
    std::deque<Param> items_; // stable addresses
};

} // namespace platform::data
