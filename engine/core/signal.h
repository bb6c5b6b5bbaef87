#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bl {

// A list of listeners called in the order they were added. Listeners may add or remove
// listeners while it is being raised: removed ones are skipped, added ones wait for the next raise.
template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;
    using Connection = std::uint64_t;

    Connection add(Listener fn) {
        Connection id = nextId_++;
        slots_.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    // Removing an unknown or already removed connection is harmless.
    void remove(Connection id) {
        for (auto& s : slots_) {
            if (s.id == id) {
                s.id = 0;
                dirty_ = true;
            }
        }
        if (depth_ == 0) compact();
    }
    void removeAll() {
        for (auto& s : slots_)
            s.id = 0;
        dirty_ = true;
        if (depth_ == 0) compact();
    }
    void invoke(Args... args) {
        ++depth_;
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (slots_[i].id != 0) {
                // Held by a copy so a listener added meanwhile (which may move the list) or one
                // that removes itself cannot destroy the running function.
                std::shared_ptr<Listener> fn = slots_[i].fn;
                (*fn)(args...);
            }
        }
        if (--depth_ == 0) compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (auto& s : slots_)
            n += s.id != 0;
        return n;
    }
    bool empty() const { return size() == 0; }

  private:
    struct Slot {
        Connection id;
        std::shared_ptr<Listener> fn;
    };
    void compact() {
        if (!dirty_) return;
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
        dirty_ = false;
    }
    std::vector<Slot> slots_;
    Connection nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace bl
