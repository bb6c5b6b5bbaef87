/*
 * Hooks the object's button, if it has one, to a handler that paints every listed object.
 */
#include "game/frontend/buttons.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"

namespace game {

void Buttons::start() {
    if (bl::Button* b = gameObject().getComponent<bl::Button>()) {
        // The handler tests its own reference, so a click after this component is gone does
        // nothing.
        bl::Ref<Buttons> self(this);
        b->onClick.add([self] {
            if (self) self->Onclick();
        });
    }
}

void Buttons::Onclick() {
    if (!Mat) return;
    for (const bl::Ref<bl::GameObject>& o : PaintObject) {
        if (!o) continue;
        if (auto* r = o->getComponent<bl::MeshRenderer>()) r->setSharedMaterial(Mat);
    }
}

}  // namespace game
