#pragma once
// A dataset as the rows of a report: its current record, its fields' values and display texts.
#include "platform/report/RowSource.h"

namespace platform::data {
class Dataset;
}

namespace platform::report {

class DatasetRowSource : public RowSource {
public:
    explicit DatasetRowSource(data::Dataset& dataset) : dataset_(dataset) {}

    data::Dataset& dataset() const { return dataset_; }

    // Opens a closed dataset, as a report pipeline does.
    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;
    QString displayText(const QString& name) const override;

private:
    data::Dataset& dataset_;
};

} // namespace platform::report
