#pragma once
// The accounting-inconsistency list as the error window drives it: created, its query read again, shown
// modally only when it has rows, then released. The list screen installs its own factory.
#include <functional>
#include <memory>

namespace frame {

class InconsistencyList {
public:
    virtual ~InconsistencyList() = default;
    // Closes and reopens the list's query; true when it has rows.
    virtual bool reopen() = 0;
    virtual void showModal() = 0;
};

using InconsistencyListFactory = std::function<std::unique_ptr<InconsistencyList>()>;

// An empty factory restores the placeholder, which only says that the list is not there.
void setInconsistencyListFactory(InconsistencyListFactory factory);
std::unique_ptr<InconsistencyList> createInconsistencyList();

} // namespace frame
