#pragma once

#include <functional>
#include <vector>

#include "app/render/frame_view.h"
#include "app/render/instance_data.h"
#include "app/render/mesh_batch.h"
#include "app/render/mesh_data.h"
#include "app/render/motion_tracker.h"

namespace bl {
class MeshRenderer;
class World;
}  // namespace bl

namespace bl::app {

// A sphere holding everything a renderer draws.
struct Bounds {
    Vector3 center;
    float radius = 0;
};

// What one frame draws of the world's mesh renderers: the moving ones as instances per mesh
// (culled by the camera, its per-layer distances and, for shadows, the sun's view), and the
// static ones handed to the static batch.
class RenderQueue {
  public:
    using PrimitiveFn = std::function<void(MeshKey, const Matrix4&, const SurfaceLook&)>;

    MeshBatch opaque;       // with shadows on, only those in the shadow map's reach
    MeshBatch unshadowed;   // opaque ones out of the shadow map's reach, drawn without a lookup
    MeshBatch transparent;  // water and see-through materials, drawn after the opaque
    MeshBatch casters;      // what casts the sun's shadows
    std::vector<const MeshRenderer*> statics;
    int culled = 0;

    // `dt` game seconds since the last frame, for the motion of wheels and legs.
    void collect(const World& world, const FrameView& view, MotionTracker& motion, float dt);

    // Every primitive a renderer draws, in world space: its shape, or its model's parts posed
    // for `motion` at game time `time`.
    static void expand(const MeshRenderer& renderer, const MotionState& motion, float time,
                       const PrimitiveFn& out);
    static Bounds bounds(const MeshRenderer& renderer);
    // The world's mesh renderers that draw this frame (active and enabled).
    static std::vector<const MeshRenderer*> drawn(const World& world);
};

}  // namespace bl::app
