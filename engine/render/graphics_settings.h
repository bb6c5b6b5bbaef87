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
    // Shadows fall on buildings, trees and street furniture too, not only on the ground, the
    // streets and whatever moves: each shadowed pixel costs a lookup, and the buildings are
    // most of a street's pixels.
    bool shadowsOnScenery = true;
    float particleDensity = 1;  // share of each effect's particles drawn, 0..1
    // Paint, glass, lamps and water are lit at their vertices, as matt surfaces always are: no
    // highlights, reflections or sparkle, each pixel left its colour, light, glow and fog.
    bool vertexLit = false;
    // Cars, props and passers-by are drawn with the coarse meshes static scenery always uses
    // (round parts of 10 sides, not 18): a software renderer shades every vertex of every
    // instance on the game's thread. See-through things (the lamps' pools) stay round.
    bool coarseModels = false;
    // Metres the camera sees at most, fogged out toward the end; 0 leaves the camera's own far
    // clip. A weak device's level draws a shorter street: the far city costs pixels and
    // vertices that a phone's screen barely shows.
    float drawDistance = 0;

    // What one frame may spend when the device's memory budget has a say too: whether it lets
    // the sun cast shadows, and the camera's far clip. Where the player's level and the budget
    // touch one setting, the lower wins: no shadows when either has none, soft ones only when
    // the level asks for them and shadows are drawn at all, shadows no further than the camera
    // sees.
    GraphicsSettings limitedBy(bool sunShadows, float farClip) const;
    // How far a camera whose far clip is `farClip` sees at this level: the nearer of the two.
    float seenTo(float farClip) const;

    // The settings of a level by name; empty for a name that is not a level.
    static std::optional<GraphicsSettings> forLevel(std::string_view level);
    // The level a first start gets.
    static GraphicsSettings standard() { return *forLevel("Medium"); }
};

}  // namespace bl
