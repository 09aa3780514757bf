#pragma once
// Which rows of a grid were measured since its rows were last read, kept in step with the rows as they come
// and go: a row is measured once, and a row that moves into a removed row's place is not taken for measured.
#include <algorithm>
#include <vector>

namespace platform::ui {

class MeasuredRows {
public:
    // `rows` rows, none measured.
    void reset(int rows) { flags_.assign(size_t(std::max(rows, 0)), false); }
    // The grid has `rows` rows: those past the ones known are not measured.
    void resize(int rows) { flags_.resize(size_t(std::max(rows, 0)), false); }
    int size() const { return int(flags_.size()); }

    // Rows first to last were added before the row first was.
    void inserted(int first, int last)
    {
        if (first >= 0 && first <= size() && last >= first)
            flags_.insert(flags_.begin() + first, size_t(last - first + 1), false);
    }
    // Rows first to last are gone, also those of them past the ones known.
    void removed(int first, int last)
    {
        if (first < 0 || first >= size() || last < first)
            return;
        flags_.erase(flags_.begin() + first, flags_.begin() + std::min(last + 1, size()));
    }

    bool isMeasured(int row) const { return row >= 0 && row < size() && flags_[size_t(row)]; }
    // Marks a known row measured; false when it was already, or is not known.
    bool take(int row)
    {
        if (row < 0 || row >= size() || flags_[size_t(row)])
            return false;
        flags_[size_t(row)] = true;
        return true;
    }
    // A changed row is measured again.
    void forget(int row)
    {
        if (row >= 0 && row < size())
            flags_[size_t(row)] = false;
    }

private:
    std::vector<bool> flags_;
};

} // namespace platform::ui
