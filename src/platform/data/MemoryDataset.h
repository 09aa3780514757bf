#pragma once
// An in-memory dataset with declared columns: no database behind it; rows come by append and insert,
// and edits stay in memory (cached updates, when switched on, only track them).
#include "platform/data/Dataset.h"

namespace platform::data {

class MemoryDataset : public Dataset {
    Q_OBJECT
public:
    explicit MemoryDataset(QObject* parent = nullptr);

    // Declares a column (before open).
    void addColumn(const QString& name, FieldType type, int size = 0);
    void clearColumns();
    // Opens it empty (the original's CreateDataSet).
    void createDataset() { open(); }
    // Drops every row, staying open.
    void emptyDataset();

protected:
    void openData(detail::RowStore& store) override;
};

} // namespace platform::data
