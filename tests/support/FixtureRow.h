#pragma once
// A fixture's row: the columns a fixture always writes, with the test's own values over them (a column
// the test names again takes its value, any other is added), ready for DbFixture::insert.
#include <QString>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace test {

using Row = std::vector<std::pair<QString, QVariant>>;

inline Row overlaid(Row row, const Row& over)
{
    for (const auto& column : over) { // no structured binding: clang 14 cannot capture one
        auto it = std::find_if(row.begin(), row.end(), [&](const auto& c) { return c.first == column.first; });
        if (it != row.end())
            it->second = column.second;
        else
            row.emplace_back(column.first, column.second);
    }
    return row;
}

} // namespace test
