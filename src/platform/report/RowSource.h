#pragma once
// What a report reads its rows from: a forward cursor with named fields. Datasets, in-memory tables
// and snapshots of a row all look like this to the layout.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace platform::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool hasField(const QString& name) const = 0;
    virtual QVariant value(const QString& name) const = 0;
    // The field's own display text (its display format applied); used when an item sets no format.
    virtual QString displayText(const QString& name) const = 0;
};

// Rows held in memory: tests, listings of computed rows, benchmarks.
class MemoryRowSource : public RowSource {
public:
    MemoryRowSource() = default;
    explicit MemoryRowSource(QStringList fields, std::vector<QVariantList> rows = {});

    void setFields(QStringList fields) { fields_ = std::move(fields); }
    void addRow(QVariantList values) { rows_.push_back(std::move(values)); }
    void clear()
    {
        rows_.clear();
        pos_ = 0;
    }
    int rowCount() const { return int(rows_.size()); }
    int position() const { return pos_; }

    // Display text of a value when the row source has no format of its own; replaceable per source.
    std::function<QString(const QString& field, const QVariant&)> formatter;

    void first() override { pos_ = 0; }
    void next() override
    {
        if (pos_ < int(rows_.size()))
            ++pos_;
    }
    bool eof() const override { return pos_ >= int(rows_.size()); }
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;
    QString displayText(const QString& name) const override;

private:
    int indexOf(const QString& name) const;
    QStringList fields_;
    std::vector<QVariantList> rows_;
    int pos_ = 0;
};

// The values of chosen fields of one row, kept after the cursor has moved on (group footers and the
// summary show the last row of what they close).
class RowSnapshot : public RowSource {
public:
    void take(const RowSource& from, const QStringList& fields);
    void first() override {}
    void next() override {}
    bool eof() const override { return empty_; }
    bool hasField(const QString& name) const override { return values_.contains(name.toUpper()); }
    QVariant value(const QString& name) const override { return values_.value(name.toUpper()); }
    QString displayText(const QString& name) const override { return texts_.value(name.toUpper()).toString(); }

private:
    QVariantMap values_;
    QVariantMap texts_;
    bool empty_ = true;
};

// Plain text of a value under the process format settings: dates dd/mm/yyyy, floats in the general
// format with the decimal comma.
QString defaultDisplayText(const QVariant& v);

} // namespace platform::report
