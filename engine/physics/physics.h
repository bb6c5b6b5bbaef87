/*
 * Static entry points through which scripts cast rays, find overlaps and change the gravity or
 * layer rules of the running engine. The defaults make a query unbounded, open to all layers and
 * subject to the world's own trigger setting. A script that moves objects calls syncTransforms()
 * before it queries them in the same step.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace bl {

// The running engine's physics queries and settings, for scripts.
class Physics {
  public:
    static bool raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A screen-point ray (Camera::screenPointToRay) and the like.
    static bool raycast(const Ray& ray, RaycastHit* hit = nullptr,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<RaycastHit> raycastAll(
        Vector3 origin, Vector3 direction,
        float maxDistance = std::numeric_limits<float>::infinity(),
        std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A collider appears once, in order of serial number; a negative radius finds nothing.
    static std::vector<Collider*> overlapSphere(Vector3 center, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static Vector3 gravity();
    static void setGravity(Vector3 g);
    static void syncTransforms();

    // The mask of one layer (0..31), to combine with |.
    static constexpr std::uint32_t layerBit(int layer) {
        // Layer 3 gives 8. A layer out of range gives 0, which adds nothing to a mask and avoids
        // an undefined shift.
        return layer >= 0 && layer < 32 ? 1u << layer : 0u;
    }
};

}  // namespace bl
