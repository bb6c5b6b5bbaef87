#include "game/objectives/destroy_object.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace game {

void DestroyObject::start() {
    startedAt_ = engine().time().time();
}

void DestroyObject::update() {
    // Game time is constant within a frame, so the start frame never passes this test.
    if (done_ || engine().time().time() <= startedAt_ + m_DestroytTime) return;
    done_ = true;
    gameObject().world().destroy(gameObject());
}

}  // namespace game
