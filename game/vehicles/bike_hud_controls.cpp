/*
 * Adds fuel and charge-based pushes to a motorbike HUD script through a hooks object installed in
 * awake. The HUD script calls the hooks, which forward to frame, jump or resetBike on the owner.
 * Jump and reset share spendCharge, so they draw on one saved count and one cooldown. frame runs
 * that cooldown down and burns fuel, and TurnOnBtn gives the buttons back after a delay of the
 * same length.
 */
#include "game/vehicles/bike_hud_controls.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/police_tools.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_hud_hooks.h"

namespace game {

// Forwards the HUD script's callbacks to the owner. The owner is held by a Ref and tested on each
// call, because the HUD shares ownership of this object and may keep it longer than the owner
// lives.
class BikeHudControls::Hooks : public bl::motorbike::BikeHudHooks {
  public:
    explicit Hooks(BikeHudControls& owner) : owner_(&owner) {}
    void updated(bl::motorbike::BikeCameraHud& hud) override {
        if (BikeHudControls* o = owner_.get()) o->frame(hud);
    }
    void jumpPressed(bl::motorbike::BikeCameraHud&) override {
        if (BikeHudControls* o = owner_.get()) o->jump();
    }
    void resetPressed(bl::motorbike::BikeCameraHud&) override {
        if (BikeHudControls* o = owner_.get()) o->resetBike();
    }

  private:
    bl::Ref<BikeHudControls> owner_;
};

namespace {

bool riding() {
    const GameController* gc = GameController::instance.get();
    return gc && gc->OnBike();
}

void setInteractable(const bl::Ref<bl::GameObject>& object, bool on) {
    if (!object) return;
    if (auto* b = object->getComponent<bl::Button>()) b->interactable = on;
}

}  // namespace

void BikeHudControls::awake() {
    if (auto* h = hud()) {
        h->hooks = std::make_shared<Hooks>(*this);
    } else {
        bl::logError("BikeHudControls on '", gameObject().name(), "' has no bike HUD beside it");
    }
}

bl::motorbike::BikeCameraHud* BikeHudControls::hud() const {
    return getComponent<bl::motorbike::BikeCameraHud>();
}

void BikeHudControls::frame(bl::motorbike::BikeCameraHud& hud) {
    const float dt = engine().time().deltaTime();
    // Runs before the riding check, so the cooldown also expires while the player is off the bike.
    hud.restTime = std::max(0.0f, hud.restTime - dt);
    if (!riding()) return;
    if (hud.currentFuel > 0) {
        // The slow rate is stored in the HUD and not raised again here, so it persists after the
        // bike speeds up. At 0.1 a second, a tank of 100 lasts 1000 seconds.
        if (hud.BikeSpeed < kSlowBelow) hud.fuelConsumptionRate = kSlowBurn;
        hud.currentFuel = std::clamp(hud.currentFuel - hud.fuelConsumptionRate * dt, 0.0f, 100.0f);
        if (hud.fuelBarImage) hud.fuelBarImage->setFillAmount(hud.currentFuel / 100);
    }
    // The flag keeps the panel and the freeze from being triggered again on each later frame with
    // a dry tank.
    if (hud.currentFuel < 0.01f && !hud.refuelPanelShown) {
        if (hud.refuelPanel) hud.refuelPanel->setActive(true);
        hud.refuelPanelShown = true;
        // A dry tank is play, not a fault: a warning, so a soak run does not count it.
        bl::logWarning("refuelPanelShown");
        engine().time().setTimeScale(0);
    }
}

bool BikeHudControls::spendCharge(bl::motorbike::BikeCameraHud& hud, bool ahead) {
    bl::KeyValueStore& store = engine().store();
    const int charges = store.getInt(Keys::JumpBike);
    if (charges < 1) {
        if (PoliceTools::instance) PoliceTools::instance->GiveRewardJump();
        return false;
    }
    // Saved before the cooldown test, so a press during the cooldown costs a charge too. Spending
    // the last one stores 0 and the label turns to "AD".
    store.setInt(Keys::JumpBike, charges - 1);
    if (hud.JumpText) hud.JumpText->text = charges - 1 <= 0 ? "AD" : std::to_string(charges - 1);
    if (hud.restTime > 0) return true;
    bl::motorbike::BikeController* bike = hud.bike.get();
    bl::Rigidbody* body = bike ? bike->body() : nullptr;
    // A missing or kinematic body gets no push, yet the cooldown below still starts.
    if (body && !body->isKinematic()) {
        if (!ahead) {
            // Upright, heading kept, before the lift.
            body->setRotation(bl::Quaternion::euler(0, bike->transform().eulerAngles().y, 0));
            body->setAngularVelocity({});
        }
        bl::Vector3 push = bl::Vector3::up() * kPushUp;
        if (ahead) {
            bl::Vector3 forward =
                camera ? camera->transform().forward() : bike->transform().forward();
            forward.y = 0;
            // The flattened direction is scaled back to length 1, so a tilted camera does not
            // weaken the push: looking along +z and downwards still gives (0, 7, 4). A camera
            // pointing straight down leaves nothing to normalise, and the bike is only lifted.
            if (forward.sqrMagnitude() > 1e-6f) push += forward.normalized() * kPushAhead;
        }
        // VelocityChange ignores mass, so the push constants are metres per second for a bike of
        // any weight.
        body->addForce(push, bl::ForceMode::VelocityChange);
    }
    hud.restTime = kCooldown;
    setButtons(hud, false);
    invoke("TurnOnBtn", kCooldown, &BikeHudControls::TurnOnBtn);
    return true;
}

void BikeHudControls::setButtons(bl::motorbike::BikeCameraHud& hud, bool interactable) {
    setInteractable(hud.JumpBtn, interactable);
    setInteractable(hud.BikeResetBtn, interactable);
}

void BikeHudControls::TurnOnBtn() {
    if (auto* h = hud()) setButtons(*h, true);
}

void BikeHudControls::jump() {
    if (auto* h = hud()) spendCharge(*h, true);
    // Logged for each press, including one that found no charge.
    Analytics::Log(AnalyticsEvents::GP_Bike_Jump_Value_Btn);
}

void BikeHudControls::resetBike() {
    if (auto* h = hud()) spendCharge(*h, false);
    Analytics::Log(AnalyticsEvents::GP_Rest_Bike_Btn);
}

void BikeHudControls::siren() {
    Analytics::Log(AnalyticsEvents::GP_Bike_Siren_Btn);
}

}  // namespace game
