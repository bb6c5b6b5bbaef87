/*
 * Empties the shared holder before running the callback, so a grant made from inside it, or
 * through another copy, does nothing.
 */
#include "game/ads/once_reward.h"

#include <exception>

#include "engine/log/log.h"

namespace game {

OnceReward::OnceReward(std::function<void()> callback) {
    if (callback) pending_ = std::make_shared<std::function<void()>>(std::move(callback));
}

void OnceReward::grant() const {
    if (!pending()) return;
    std::function<void()> run = std::move(*pending_);
    *pending_ = nullptr;
    try {
        run();
    } catch (const std::exception& e) {
        bl::logError("ads: a reward callback failed: ", e.what());
    }
}

// The returned function holds its own copy, so it still works after this object is gone; with no
// callback given it is null.
std::function<void()> OnceReward::asCallback() const {
    if (!pending_) return nullptr;
    OnceReward self = *this;
    return [self] { self.grant(); };
}

}  // namespace game
