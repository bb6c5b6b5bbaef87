#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/matrix4.h"

namespace bl::app {

// Which lit program draws a surface: matt ones take the cheapest.
enum class SurfaceClass : std::uint8_t { Matte, Glossy, Water };
inline constexpr int kSurfaceClasses = 3;

// How a surface shades, packed as the shaders read it (bytes 0..255 for 0..1).
struct SurfaceLook {
    std::uint8_t color[4] = {255, 255, 255, 255};  // sRGB colour and opacity
    std::uint8_t emission[4] = {0, 0, 0, 0};       // sRGB glow; alpha 255 marks water
    std::uint8_t surface[4] = {0, 90, 0, 0};       // metallic, glossiness, clear coat, flakes

    static SurfaceLook make(Color color, Color emission, float metallic, float glossiness,
                            float clearCoat, float flakes, bool water);
    float alpha() const { return static_cast<float>(color[3]) / 255.0f; }
    bool water() const { return emission[3] == 255; }
    // Glossy when it shines, glows or lets light through; water is its own.
    SurfaceClass surfaceClass() const;
};

// One drawn copy of a mesh: where it is and how it looks.
struct InstanceData {
    Matrix4 model;
    SurfaceLook look;
};
static_assert(sizeof(InstanceData) == 76, "instances are uploaded as they are");

}  // namespace bl::app
