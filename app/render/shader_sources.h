#pragma once

// GLSL ES 3.00 sources of the renderer's programs.
namespace bl::app::shaders {

// Lit surfaces: primitives as instances or merged static geometry, sun, sky light, shadows,
// paint, glass, water and fog.
extern const char* const litVertex;
extern const char* const litFragment;
// Depth only, into the sun's shadow map.
extern const char* const depthVertex;
extern const char* const depthFragment;
// The sky behind everything: a gradient to the horizon with the sun's glow.
extern const char* const skyVertex;
extern const char* const skyFragment;
// Ribbons with a scrolling texture (route arrows).
extern const char* const lineVertex;
extern const char* const lineFragment;
// Camera-facing particles.
extern const char* const particleVertex;
extern const char* const particleFragment;

}  // namespace bl::app::shaders
