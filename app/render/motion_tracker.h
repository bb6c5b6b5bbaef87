#pragma once

#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh_renderer.h"

namespace bl::app {

// How an object has been moving: what rolls its wheels and swings its legs.
struct MotionState {
    float travelled = 0;  // metres along its heading (negative when reversing)
    float speed = 0;      // metres per second, smoothed
};

// Follows the moving renderers from frame to frame.
class MotionTracker {
  public:
    // The motion of a renderer's object, after this frame's move; `dt` game seconds since the
    // last frame.
    const MotionState& update(const MeshRenderer& renderer, float dt);
    // Forgets renderers that are gone or were not seen this frame.
    void endFrame();
    std::size_t tracked() const { return entries_.size(); }

  private:
    struct Entry {
        Ref<const MeshRenderer> renderer;
        Vector3 last;
        MotionState state;
        bool seen;
    };
    std::unordered_map<const MeshRenderer*, Entry> entries_;
};

}  // namespace bl::app
