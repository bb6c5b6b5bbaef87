/*
 * Holds the handling styles in a constant table; get() returns pointers into it, which stay valid
 * for the whole run.
 */
#include "packages/carphysics/behavior_preset.h"

namespace bl::carphysics {

namespace {

// The row order is the index callers pass: get(1) is "Drift".
constexpr BehaviorPreset kPresets[BehaviorPreset::kCount] = {
    {"Simulator", 1.4f, 1.4f, 0.5f, 0.1f, 0.1f, 0.0f, 32, 7},
    {"Drift", 1.5f, 0.95f, 0.3f, 0.02f, 0.0f, 0.6f, 42, 16},
    {"Arcade", 1.9f, 1.9f, 0.6f, 0.6f, 0.5f, 0.0f, 36, 9},
    {"Grip", 2.0f, 2.0f, 0.6f, 0.35f, 0.4f, 0.0f, 34, 8},
};

}  // namespace

const BehaviorPreset* BehaviorPreset::get(int index) {
    if (index < 0 || index >= kCount) return nullptr;
    return &kPresets[index];
}

}  // namespace bl::carphysics
