#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bl {
class Camera;
class Light;
}  // namespace bl

namespace game {

// Keeps the open world affordable on small phones: half a second after each enabling it
// reads the device's memory and gives the gameplay cameras a draw distance and the sun its
// shadows (or none) by memory tier. The renderer's graphics level still applies on top: the
// sun casts shadows only when both allow them, and soft ones only at High.
class GraphsControl : public bl::Component {
  public:
    // Memory tiers, by the most megabytes each holds: m <= 2200, <= 3800, <= 4200, above.
    static constexpr std::array<int, 3> kTierLimits = {2200, 3800, 4200};

    // Far clip (metres) of the cameras per tier, smallest phones first.
    std::array<float, 4> Cam_Far{350, 450, 550, 700};
    // The gameplay cameras (on foot, car, motorbike, helicopter, boat); absent ones are passed.
    std::vector<bl::Ref<bl::Camera>> cam;
    // The scene's lights; the first is the sun.
    std::vector<bl::Ref<bl::Light>> Light;

    // The tier (0..3) of a device with `memoryMb` megabytes.
    static int tierFor(int memoryMb);
    // Writes "Culling" to the log and applies the tier of the device's memory now.
    void Apply();

    void onEnable() override;
    // A controller switched off before its half second applies nothing.
    void onDisable() override;
};

}  // namespace game
