#include "app/render/motion_tracker.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace bl::app {

const MotionState& MotionTracker::update(const MeshRenderer& r, float dt) {
    Vector3 now = r.transform().position();
    auto it = entries_.find(&r);
    // A renderer at a reused address is a new one: its handle reads absent.
    if (it == entries_.end() || it->second.renderer.get() != &r) {
        it = entries_.insert_or_assign(&r, Entry{Ref<const MeshRenderer>(&r), now, {}, true}).first;
        return it->second.state;
    }
    Entry& e = it->second;
    e.seen = true;
    Vector3 moved = now - e.last;
    e.last = now;
    // A jump (a respawn, a teleport) is not a stride.
    if (moved.magnitude() > 5) return e.state;
    float along = Vector3::dot(moved, r.transform().forward());
    e.state.travelled = std::fmod(e.state.travelled + along, 10000.0f);
    if (dt > 0) {
        float speed = moved.magnitude() / dt;
        float k = std::fmin(1.0f, dt * 8);
        e.state.speed += (speed - e.state.speed) * k;
    }
    return e.state;
}

void MotionTracker::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.seen || !it->second.renderer) {
            it = entries_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace bl::app
