#include "game/objectives/disable_after_time.h"

namespace game {

void DisableAfterTime::start() {
    started_ = true;
    schedule();
}

void DisableAfterTime::onEnable() {
    if (started_) schedule();
}

void DisableAfterTime::schedule() {
    cancelInvoke("DisableAfterTime");
    bl::Ref<bl::GameObject> self(&gameObject());
    // The call outlives the object's deactivation: timers keep running while it is inactive.
    invoke("DisableAfterTime", time, [self] {
        if (self) self->setActive(false);
    });
}

}  // namespace game
