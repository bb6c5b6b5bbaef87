#pragma once

namespace bl::carphysics {

// A handling style. Grip keeps the car on its line; drift lets the tail step out under the
// handbrake or a hard turn and helps the driver catch it with opposite lock.
struct BehaviorPreset {
    const char* name;
    float frontGrip;            // tyre friction of the front wheels
    float rearGrip;             // of the rear wheels
    float handbrakeRearGrip;    // of the rear wheels while the handbrake is pulled
    float steerHelper;          // 0..1: how much the velocity turns with the car's heading
    float tractionHelper;       // 0..1: how much a sliding car's spin is damped
    float counterSteer;         // 0..1: automatic opposite lock in a slide
    float maxSteerAngle;        // degrees at a standstill
    float highSpeedSteerAngle;  // degrees at top speed

    static constexpr int kCount = 4;
    // 0 simulator, 1 drift, 2 arcade, 3 grip; null when out of range.
    static const BehaviorPreset* get(int index);
};

}  // namespace bl::carphysics
