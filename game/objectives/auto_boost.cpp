/*
 * Boosts whatever player vehicle enters the trigger and undoes the effect with delayed calls:
 * `Normal` releases the car's nitro pedal, `NormalRamp` unlocks the motorbike's ramp button. The
 * pedal and the button are reached through the shared `PoliceTools` instance. Apart from that, a
 * small component swaps the two brake pictures.
 */
#include "game/objectives/auto_boost.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "game/gameplay/police_tools.h"
#include "game/vehicles/karvo_ui_controller.h"
#include "packages/motorbike/bike_controller.h"

namespace game {

namespace {

// Looked up afresh on each call, because the release comes seconds after the press; null when any
// link is absent.
Karvo_UIController* nitroPedal() {
    PoliceTools* tools = PoliceTools::instance.get();
    return tools && tools->NoseBtn ? tools->NoseBtn->getComponent<Karvo_UIController>() : nullptr;
}

void setUsable(const bl::Ref<bl::GameObject>& o, bool usable) {
    if (!o) return;
    if (auto* b = o->getComponent<bl::Button>()) b->interactable = usable;
}

}  // namespace

void AutoBoost::onTriggerEnter(bl::Collider& other) {
    const bl::Rigidbody* body = other.attachedRigidbody();
    // A vehicle may be touched by a collider on a child object, so the tag is read from the object
    // holding the body.
    const bl::GameObject& o = body ? body->gameObject() : other.gameObject();
    if (other.isTrigger() && &other.gameObject() != &o) return;  // a zone riding on it
    if (o.tag() == "Player") {
        if (Karvo_UIController* nitro = nitroPedal()) nitro->isPressing = true;
        invoke("Normal", Boostime, &AutoBoost::Normal);
    } else if (o.tag() == "MotorCycle") {
        if (auto* bike = o.getComponent<bl::motorbike::BikeController>())
            bike->multiplySpeed(1.5f, Boostime);
        if (PoliceTools* tools = PoliceTools::instance.get()) setUsable(tools->BikeRampBtn, false);
        // This lock does not follow `Boostime`: at the default 3 it lasts one second longer than
        // the time given to the burst.
        invoke("NormalRamp", 4, &AutoBoost::NormalRamp);
    }
}

void AutoBoost::Normal() {
    if (Karvo_UIController* nitro = nitroPedal()) nitro->isPressing = false;
}

void AutoBoost::NormalRamp() {
    if (PoliceTools* tools = PoliceTools::instance.get()) setUsable(tools->BikeRampBtn, true);
}

void BrakeRace::BrakeDownBtn() {
    if (BrakeDown) BrakeDown->setActive(true);
    if (BrakeUp) BrakeUp->setActive(false);
}

void BrakeRace::BrakeUpBtn() {
    if (BrakeUp) BrakeUp->setActive(true);
    if (BrakeDown) BrakeDown->setActive(false);
}

}  // namespace game
