#pragma once

namespace content {

// The gameplay scene's fixed values, in one place for every builder that draws, lights or
// films the city.
struct GameplaySceneDefaults {
    // Metres. Far enough to see down a long avenue; the fog closes in before it.
    static constexpr float farClip = 700;
    // Metres. From the helicopter's height the city is seen further.
    static constexpr float airFarClip = 900;
    static constexpr float fogStart = 180;
    static constexpr float fogEnd = farClip - 20;
    // Metres above what a minimap camera rides on.
    static constexpr float minimapHeight = 120;
    static constexpr float sunPitch = 50, sunYaw = -30;  // degrees
    static constexpr float sunIntensity = 1.1f;
    // Computer-driven cars on the city's lanes.
    static constexpr int trafficCars = 24;
    // Passers-by on the pavements.
    static constexpr int pedestrians = 40;
};

}  // namespace content
