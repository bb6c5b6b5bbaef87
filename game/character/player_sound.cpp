/*
 * Silences whatever the player is driving while its object is enabled, and puts the sound back
 * when it is disabled. onEnable picks the vehicle by the player's mode and lists what it switched
 * off; onDisable works from those lists alone and never asks the mode again. The offer clock is
 * told of both moments.
 */
#include "game/character/player_sound.h"

#include "engine/core/world.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/vehicles/bike_handler.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

namespace {

AutoAdWithSpin* offerClock(const bl::World& world) {
    return world.findObjectOfType<AutoAdWithSpin>(true);
}

}  // namespace

void PlayerSound::onEnable() {
    GameController* game = GameController::instance.get();
    if (game) {
        auto hide = [this](const bl::Ref<bl::GameObject>& o) {
            // Only something that was on is listed. A siren already off stays out of the list, so
            // closing the panel does not start it.
            if (o && o->activeSelf()) {
                o->setActive(false);
                hidden_.push_back(o);
            }
        };
        auto mute = [this](bl::GameObject* o) {
            bl::AudioSource* s = o ? o->getComponent<bl::AudioSource>() : nullptr;
            if (s && s->enabled()) {
                s->setEnabled(false);
                muted_.emplace_back(s);
            }
        };
        bl::carphysics::CarController* car =
            bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
        PlayerStats* stats = car ? car->gameObject().getComponentInParent<PlayerStats>() : nullptr;
        if (game->inCar() && stats) {
            hide(stats->CarSoundPrefab);
            hide(stats->Siren);
        } else if (game->OnBike()) {
            if (bikeHandler* bike = bikeHandler::instance.get()) hide(bike->BikeSound);
        } else if (game->InBoat()) {
            mute(game->MyActiveBoat.get());
        } else if (game->InHelicopter()) {
            mute(game->HelicopterModel.get());
        }
    }
    // Outside the GameController test, so the clock is told even when there is no vehicle to
    // silence.
    if (AutoAdWithSpin* clock = offerClock(gameObject().world())) clock->TimerOnEnable();
}

void PlayerSound::onDisable() {
    for (const bl::Ref<bl::GameObject>& o : hidden_) {
        // A listed object may have been destroyed while the panel was up.
        if (o) o->setActive(true);
    }
    for (const bl::Ref<bl::AudioSource>& s : muted_) {
        if (s) s->setEnabled(true);
    }
    // Emptied so the next showing starts from nothing.
    hidden_.clear();
    muted_.clear();
    if (AutoAdWithSpin* clock = offerClock(gameObject().world())) clock->TimerOnDisable();
}

}  // namespace game
