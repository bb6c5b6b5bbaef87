#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace game {

// The listeners a script added to signals it does not own, removed together when the script
// goes (before the signals' owner may go at shutdown).
class SignalSubscriptions {
  public:
    template <class... Args, class F>
    void listen(bl::Signal<Args...>& signal, F fn) {
        auto id = signal.add(std::move(fn));
        offs_.push_back([&signal, id] { signal.remove(id); });
    }
    void clear() {
        for (auto& off : offs_)
            off();
        offs_.clear();
    }

  private:
    std::vector<std::function<void()>> offs_;
};

}  // namespace game
