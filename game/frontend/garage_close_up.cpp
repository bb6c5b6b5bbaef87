/*
 * Passes the garage camera between two components that drive it, the rig and the orbit: opening
 * switches the rig off before the orbit on, and closing does the reverse. `open_` guards both, so
 * a repeated call changes nothing and makes no sound. While open, held keys only write the orbit's
 * angles and wanted distance; the camera itself is not moved here.
 */
#include "game/frontend/garage_close_up.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "game/frontend/camera_lerp_between_targets.h"
#include "game/frontend/front_end_sound.h"
#include "game/frontend/my_camera.h"
#include "game/frontend/player_selection.h"
#include "game/state/show.h"

namespace game {

void GarageCloseUp::Open() {
    if (open_ || !garage || !orbit) return;
    const auto& players = garage->Players;
    // Checked before indexing, as the list may be empty. Nothing has been changed yet at any of
    // these early returns, so a refused opening leaves the garage as it was.
    if (garage->current < 0 || garage->current >= static_cast<int>(players.size())) return;
    bl::Ref<bl::GameObject> vehicle =
        players[static_cast<std::size_t>(garage->current)].PlayerObject;
    if (!vehicle) return;
    CamRotation& r = orbit->Rotation;
    r.targetObject = vehicle;
    // Glides from wherever the rig left the camera to its place on the orbit.
    r.Arrange = true;
    r.Enable = r.GetInput = true;
    r.idleTimer = r.idleSmooth = 0;
    if (rig) rig->setEnabled(false);
    orbit->setEnabled(true);
    show(garageUi, false);
    show(closeUpUi, true);
    open_ = true;
    FrontEndSound::Click();
}

void GarageCloseUp::Close() {
    if (!open_) return;
    open_ = false;
    if (orbit) orbit->setEnabled(false);
    if (rig) {
        rig->setEnabled(true);
        // `current` is read again here, not remembered from the opening.
        if (garage) rig->MoveToTarget(garage->current);
    }
    show(closeUpUi, false);
    show(garageUi, true);
    FrontEndSound::Click();
}

void GarageCloseUp::update() {
    if (!open_ || !orbit) return;
    const bl::Input& in = engine().input();
    const float dt = engine().time().deltaTime();
    CamRotation& r = orbit->Rotation;
    // Each difference is -1, 0 or 1, so opposite keys held together cancel out.
    const float turn = static_cast<float>(in.getKey(bl::Key::Right) - in.getKey(bl::Key::Left));
    const float tilt = static_cast<float>(in.getKey(bl::Key::Up) - in.getKey(bl::Key::Down));
    const float zoom = static_cast<float>(in.getKey(bl::Key::S) - in.getKey(bl::Key::W));
    if (turn == 0 && tilt == 0 && zoom == 0) return;
    // The keys stand in for a drag: they hold the idle orbit off as a drag does.
    r.idleTimer = r.idleSmooth = 0;
    // At 90 degrees a second a frame of 0.02 s turns 1.8 degrees. The turn has no limit; the tilt
    // below stays within `YLimit`.
    r.RoationMinMax.x += turn * turnSpeed * dt;
    r.RoationMinMax.y =
        CamRotation::ClampAngle(r.RoationMinMax.y + tilt * turnSpeed * dt, r.YLimit.x, r.YLimit.y);
    r.desiredDistance = bl::mathf::clamp(r.desiredDistance + zoom * zoomSpeed * dt,
                                         r.DistanceMinMax.x, r.DistanceMinMax.y);
}

}  // namespace game
