#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace game {

// The wheel's prizes and its spin tuning, one per scene. The whole turns added to a spin and
// the spin's length are drawn once when the configuration starts and hold while it lives.
class FortuneWheelConfig : public bl::Component {
  public:
    // The scene's configuration, set when it wakes; absent once it is gone.
    static bl::Ref<FortuneWheelConfig> Instance;

    std::vector<std::int32_t> prizes = std::vector<std::int32_t>(8, 0);
    std::vector<std::string> AllReward;  // the picture of each segment's prize
    bl::AudioClipRef tingSound;
    std::int32_t speedMultiplier = 2;  // whole turns, drawn 2..3 at start
    std::int32_t duration = 2;         // seconds, drawn 2..10 at start
    // The elapsed fraction of a spin (0..1) to the fraction of its rotation done.
    std::function<float(float)> animationCurve = EaseOut;

    static float EaseOut(float t);
    // "12,500": the number with thousands separators.
    static std::string GetValueFormated(int value);

    void awake() override;
    void start() override;
    void onDestroy() override;
};

}  // namespace game
