// A report that any number of listeners hear, in the order they were connected. The core has no
// toolkit; this is all the game needs to tell the windows what happened.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace plavendo {

template <typename... Args>
class Signal {
public:
    void Connect(std::function<void(Args...)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void DisconnectAll() { listeners_.clear(); }

    // A listener may itself act on the game and so emit again; the list is not changed while a
    // report is delivered, since only start-up connects.
    void operator()(Args... args) const {
        for (const auto& listener : listeners_) listener(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace plavendo
