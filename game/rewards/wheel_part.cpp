/*
 * Places one prize label on the turning wheel: start finds the segment's index among its siblings,
 * and that index then selects its prize, its angle and the value reported on pointer entry.
 */
#include "game/rewards/wheel_part.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/rewards/fortune_wheel.h"
#include "game/rewards/fortune_wheel_config.h"

namespace game {

void WheelPart::start() {
    myIndex = 0;
    if (bl::GameObject* parent = gameObject().parent()) {
        const auto& siblings = parent->transform().children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (&siblings[i]->gameObject() == &gameObject()) myIndex = static_cast<int>(i);
        }
    }
    const auto* config = FortuneWheelConfig::Instance.get();
    if (!config) return;
    const auto& p = config->prizes;
    // With more siblings than prizes, the extra labels keep the text they already had.
    if (valueText && myIndex < static_cast<int>(p.size())) {
        valueText->text = std::to_string(p[static_cast<std::size_t>(myIndex)]);
    }
}

void WheelPart::lateUpdate() {
    bl::Ref<FortuneWheel> wheel = FortuneWheel::Instance();
    auto* rect = getComponent<bl::RectTransform>();
    // A step of 0 would put every label at the same angle, so nothing moves until the wheel has a
    // positive one.
    if (!wheel || !rect || wheel->anglePerReward <= 0) return;
    // Segment k sits k steps clockwise of the top on the disc; the disc turns anticlockwise.
    const float degrees = wheel->WheelAngle() - wheel->anglePerReward * static_cast<float>(myIndex);
    const float radians = degrees * 3.14159265f / 180;
    // At wheel angle 0 with 45-degree steps, index 0 lands at (0, -150) and index 2, at -90
    // degrees, at (150, 0).
    rect->position = {-std::sin(radians) * labelRadius, -std::cos(radians) * labelRadius};
}

void WheelPart::PointerEntered() {
    if (bl::Ref<FortuneWheel> wheel = FortuneWheel::Instance()) wheel->setSelectedReward(myIndex);
}

}  // namespace game
