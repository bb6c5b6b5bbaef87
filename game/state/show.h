#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// Shows or hides `object` when it exists; an absent one (not wired, or destroyed) is left alone.
inline void show(const bl::Ref<bl::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace game
