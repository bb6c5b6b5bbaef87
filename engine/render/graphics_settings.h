#pragma once

#include <optional>
#include <string_view>

namespace bl {

// What the renderer spends on a frame at one of the player's graphics levels ("Low", "Medium",
// "High"). The game pushes the level to the engine's QualitySettings; the renderer applies it.
struct GraphicsSettings {
    bool shadows = true;        // the sun casts shadows (when its light allows them too)
    int shadowMapSize = 1024;   // texels per side of the sun's shadow map
    bool softShadows = false;   // filtered shadow edges, several lookups a pixel
    float shadowDistance = 70;  // metres in front of the camera that receive shadows
    float particleDensity = 1;  // share of each effect's particles drawn, 0..1

    // The settings of a level by name; empty for a name that is not a level.
    static std::optional<GraphicsSettings> forLevel(std::string_view level);
    // The level a first start gets.
    static GraphicsSettings standard() { return *forLevel("Medium"); }
};

}  // namespace bl
