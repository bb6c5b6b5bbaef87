#include "game/frontend/garage_idle_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "game/frontend/camera_lerp_between_targets.h"
#include "game/frontend/camera_rotate.h"
#include "game/frontend/garage_close_up.h"
#include "game/frontend/player_selection.h"

namespace game {

namespace {

constexpr float kDegrees = 57.2957795f;

}  // namespace

bool GarageIdleView::touched() const {
    const bl::Input& in = engine().input();
    for (int k = 1; k < static_cast<int>(bl::Key::Count); ++k) {
        if (in.getKey(static_cast<bl::Key>(k))) return true;
    }
    for (int b = 0; b < 3; ++b) {
        if (in.getMouseButton(b)) return true;
    }
    for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
        if (in.getAxis(axis) != 0) return true;
    }
    return false;
}

void GarageIdleView::begin() {
    if (!garage || !orbit) return;
    const auto& players = garage->Players;
    if (garage->current < 0 || garage->current >= static_cast<int>(players.size())) return;
    bl::Ref<bl::GameObject> vehicle =
        players[static_cast<std::size_t>(garage->current)].PlayerObject;
    if (!vehicle) return;
    bl::Transform& eye = orbit->transform();
    const bl::Vector3 centre = vehicle->transform().position();
    orbit->targetObject = vehicle;
    orbit->averageDistance = (centre - eye.position()).magnitude();
    if (rig) rig->setEnabled(false);
    orbit->setEnabled(true);
    // From where the camera stands: its own heading and pitch, and the point it looks at
    // (which may lie off the vehicle's middle) as the centre of the turn.
    // Measured from where it looks, so any roll the glide left does not count.
    const bl::Vector3 look = eye.forward();
    heading_ = std::atan2(look.x, look.z) * kDegrees;
    pitch_ = -std::asin(bl::mathf::clamp(look.y, -1.0f, 1.0f)) * kDegrees;
    orbit->targetOffset =
        centre - eye.rotation() * bl::Vector3::forward() * orbit->averageDistance - eye.position();
    turning_ = true;
}

void GarageIdleView::end() {
    turning_ = false;
    if (orbit) orbit->setEnabled(false);
    // The close look, when it is what ended the idle turn, has the camera now.
    if (closeUp && closeUp->IsOpen()) return;
    if (rig) {
        rig->setEnabled(true);
        if (garage) rig->MoveToTarget(garage->current);
    }
}

void GarageIdleView::update() {
    if ((closeUp && closeUp->IsOpen()) || touched()) {
        if (turning_) end();
        still_ = 0;
        return;
    }
    still_ += engine().time().unscaledDeltaTime();
    if (!turning_ && still_ >= idleSeconds) begin();
    if (!turning_ || !orbit) return;
    // Set, not added to, each frame: the orbit's own start measures its angles afresh.
    heading_ += turnSpeed * engine().time().unscaledDeltaTime();
    orbit->xDeg = heading_;
    orbit->yDeg = pitch_;
}

}  // namespace game
