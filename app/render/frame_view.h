#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/vector3.h"

namespace bl::app {

// The six planes of a view volume, each (normal, distance) with the normal pointing inside.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};

    static Frustum fromMatrix(const Matrix4& viewProjection);
    bool intersectsSphere(Vector3 center, float radius) const;
};

// Everything the drawers of one frame share: the camera, the light and the air.
struct FrameView {
    Matrix4 view;
    Matrix4 projection;
    Matrix4 viewProjection;
    Frustum frustum;
    Vector3 eye;
    Vector3 forward;
    Vector3 right;
    Vector3 up;
    float nearClip = 0.3f;
    float farClip = 1000;
    // Per layer, how far its objects are drawn (the far clip where the camera sets none).
    std::array<float, 32> cullDistance{};

    // Display colours (the shaders light in them, as a phone's renderer would).
    Vector3 sunDirection{0.4f, 0.8f, 0.3f};  // toward the sun, unit length
    Vector3 sunColor{1, 1, 1};
    Vector3 skyColor;
    Vector3 horizonColor;
    Vector3 ambientSky;
    Vector3 ambientGround;
    Vector3 fogColor;
    float fogStart = 150;
    float fogEnd = 600;
    float time = 0;  // game seconds, for moving water and parts

    bool shadows = false;
    Matrix4 shadowMatrix;  // world to the sun's shadow map, -1..1
    Frustum shadowFrustum;
    bool softShadows = false;
    bool shadowsOnScenery = true;  // static things that cast shadows receive them too
    float shadowTexel = 1.0f / 1024;

    // Whether a surface inside the world-space box [min, max] can be in shadow: shadows are on
    // and some of the box lies in the map. Only such surfaces pay for the shadow lookup (a
    // software renderer runs it for every pixel it shades, wherever the map ends).
    bool inShadowReach(Vector3 min, Vector3 max) const;
};

inline Vector3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

}  // namespace bl::app
