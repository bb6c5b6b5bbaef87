/*
 * Packs a surface's look into the bytes the shaders read, and picks its lit program from those
 * bytes.
 */
#include "app/render/instance_data.h"

#include <algorithm>
#include <cmath>

namespace bl::app {

namespace {

// Infinity gives 0 like NaN, not 255; the test comes first because clamping would let NaN through.
std::uint8_t byte(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SurfaceLook SurfaceLook::make(Color color, Color emission, float metallic, float glossiness,
                              float clearCoat, float flakes, bool water) {
    SurfaceLook s;
    s.color[0] = byte(color.r);
    s.color[1] = byte(color.g);
    s.color[2] = byte(color.b);
    s.color[3] = byte(color.a);
    // Alpha is multiplied in here because its byte carries the water mark instead.
    s.emission[0] = byte(emission.r * emission.a);
    s.emission[1] = byte(emission.g * emission.a);
    s.emission[2] = byte(emission.b * emission.a);
    s.emission[3] = water ? 255 : 0;
    s.surface[0] = byte(metallic);
    s.surface[1] = byte(glossiness);
    s.surface[2] = byte(clearCoat);
    s.surface[3] = byte(flakes);
    return s;
}

SurfaceClass SurfaceLook::surfaceClass() const {
    if (water()) return SurfaceClass::Water;
    bool glows = emission[0] || emission[1] || emission[2];
    // Small values still count as matt: metallic up to 12 (about 0.05) and glossiness up to 51
    // (0.2).
    bool shines = surface[0] > 12 || surface[1] > 51 || surface[2] || surface[3];
    return glows || shines || color[3] < 255 ? SurfaceClass::Glossy : SurfaceClass::Matte;
}

}  // namespace bl::app
