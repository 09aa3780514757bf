/*
 * Keeps a list of columns declared by the caller and hands it to the row store when the dataset
 * opens; changing the list while the dataset is active throws DatabaseError.
 */
#include "platform/data/MemoryDataset.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/detail/RowStore.h"

namespace platform::data {

MemoryDataset::MemoryDataset(QObject* parent) : Dataset(parent) {}

void MemoryDataset::addColumn(const QString& name, FieldType type, int size)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("%1: columns are declared while the dataset is closed").arg(datasetName()));
    declaredColumns_.push_back({name, type, size});
}

void MemoryDataset::clearColumns()
{
    if (isActive())
        throw DatabaseError(QStringLiteral("%1: columns are declared while the dataset is closed").arg(datasetName()));
    declaredColumns_.clear();
}

void MemoryDataset::emptyDataset() { clearRows(); }

void MemoryDataset::openData(detail::RowStore& store)
{
    std::vector<detail::StoreColumn> cols;
    // A column declared as Unknown is stored as String. The list itself is only read, so opening
    // again gives the same columns.
    for (const ColumnDef& c : declaredColumns_)
        cols.push_back({c.name, QString(), c.type == FieldType::Unknown ? FieldType::String : c.type, c.size});
    store.setColumns(std::move(cols));
}

} // namespace platform::data
