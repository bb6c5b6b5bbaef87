/*
 * Holds the wheel's tuning while the scene lives: it draws the spin's length and whole turns,
 * eases the rotation and formats amounts, and is reached through Instance.
 */
#include "game/rewards/fortune_wheel_config.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/random/random.h"

namespace game {

bl::Ref<FortuneWheelConfig> FortuneWheelConfig::Instance;

float FortuneWheelConfig::EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return 1 - u * u * u;
}

std::string FortuneWheelConfig::GetValueFormated(int value) {
    // Widened first, because the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // Counts the digits left to the end, so 12500 gets its comma before index 2, where 5 - 2
        // is 3.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return value < 0 ? "-" + out : out;
}

void FortuneWheelConfig::awake() {
    Instance = this;
}

void FortuneWheelConfig::start() {
    bl::Random& draws = engine().random();
    speedMultiplier = draws.range(2, 4);
    duration = draws.range(2, 11);
}

void FortuneWheelConfig::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
