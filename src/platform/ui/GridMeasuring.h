#pragma once
// What a grid keeps of the measuring of its texts: whether every row is to be measured anew, and which rows
// were measured since.
#include <QObject>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform::ui {

// Every row to be measured anew, once the events in hand are through (a close and an open, the formats an
// open's handlers set): queued, it runs before the paint the change asked for, as paints are posted at a
// lower priority. Asked again before it ran, it runs once.
class MeasureRequest {
public:
    void ask(QObject& owner, std::function<void()> measure)
    {
        wanted_ = true;
        if (std::exchange(posted_, true))
            return;
        QMetaObject::invokeMethod(
            &owner,
            [this, measure = std::move(measure)] {
                posted_ = false;
                measure();
            },
            Qt::QueuedConnection);
    }
    // Still wanted: the grid could not measure yet (not shown).
    bool wanted() const { return wanted_; }
    void done() { wanted_ = false; }

private:
    bool wanted_ = false;
    bool posted_ = false;
};

// Which rows of a grid were measured since its rows were last read, kept in step with the rows as they come
// and go: a row is measured once, and a row that moves into a removed row's place is not taken for measured.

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
