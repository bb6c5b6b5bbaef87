/*
 * Looks up one child renderer by index and sets its texture offset from the clock each frame; a
 * missing renderer is warned about once in start and then skipped.
 */
#include "game/objectives/offset.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"

namespace game {

namespace {

bl::MeshRenderer* rendererAt(bl::GameObject& o, int index) {
    const auto all = o.getComponentsInChildren<bl::MeshRenderer>(true);
    // A negative or too large index gives null, which both callers check.
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(index)];
}

}  // namespace

void Offset::start() {
    if (!rendererAt(gameObject(), Material)) {
        bl::logWarning("Offset: ", gameObject().name(), " has no renderer ", Material);
    }
}

void Offset::update() {
    bl::MeshRenderer* r = rendererAt(gameObject(), Material);
    if (!r) return;
    // Computed from total time, not accumulated: 3 s at 0.5 gives 1.5.
    const auto v = static_cast<float>(engine().time().time() * scrollSpeed);
    r->material().setTextureOffset("_MainTex", {0, v});
}

}  // namespace game
