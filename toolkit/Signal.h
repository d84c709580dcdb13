#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace tk {

// Observers of a model (the Qt views). Handlers of the program are not
// observers: they are the model's event properties (OnChange, OnClick ...).
template <class... Args> class Signal {
public:
    using Slot = std::function<void(Args...)>;

    int connect(Slot slot)
    {
        slots_.emplace_back(++lastId_, std::move(slot));
        return lastId_;
    }
    void disconnect(int id)
    {
        std::erase_if(slots_, [id](const auto& s) { return s.first == id; });
    }
    void operator()(Args... args) const
    {
        if (slots_.empty())
            return;
        auto copy = slots_; // a slot may disconnect itself
        for (auto& s : copy)
            s.second(args...);
    }

private:
    std::vector<std::pair<int, Slot>> slots_;
    int lastId_ = 0;
};

} // namespace tk
