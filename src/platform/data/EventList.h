#pragma once
// An event that screens hook: an ordered list of handlers, called in order (a base screen's handler first,
// then a descendant's). A handler may throw platform::Abort to veto a Before* action.
#include <functional>
#include <utility>
#include <vector>

namespace platform::data {

template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    int add(Handler handler)
    {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void set(Handler handler) // replaces every handler
    {
        handlers_.clear();
        if (handler)
            add(std::move(handler));
    }
    void remove(int id)
    {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    explicit operator bool() const { return !handlers_.empty(); }

    void operator()(Args... args) const
    {
        if (handlers_.empty())
            return;
        // A copy, so a handler may change the list while it runs.
        const auto handlers = handlers_;
        for (const auto& h : handlers)
            h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

} // namespace platform::data
