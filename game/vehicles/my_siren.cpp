/*
 * Flashes a police car's lamps and keeps the siren sound and button in step with them. Each light
 * bar animates its own lamps in update() from `sirenMode`, and copies their brightness to the
 * drawn bar's material. Commands take another path: button presses and events arrive at one light
 * bar, which finds the bar of the car concerned through sirenOf() and sets its mode, while the
 * sound, the button and `OnSiren` are handled on the bar that received the command.
 */
#include "game/vehicles/my_siren.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "game/character/player_stats.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

bl::Ref<MySiren> MySiren::Instace;

namespace {

void toward(const std::vector<bl::Ref<bl::Light>>& lights, float target, float rate, float dt) {
    const float f = bl::mathf::clamp01(dt * rate);
    for (const bl::Ref<bl::Light>& l : lights) {
        if (l) l->intensity += (target - l->intensity) * f;
    }
}

float brightest(const std::vector<bl::Ref<bl::Light>>& lights) {
    float v = 0;
    for (const bl::Ref<bl::Light>& l : lights) {
        if (l) v = std::max(v, l->intensity);
    }
    return v;
}

// Null at whichever step is missing: no car, no PlayerStats on it, or no siren object. Callers
// treat this as a car without a siren.
MySiren* sirenOf(const bl::GameObject* car) {
    if (!car) return nullptr;
    const auto* stats = car->getComponent<PlayerStats>();
    if (!stats || !stats->Siren) return nullptr;
    return stats->Siren->getComponent<MySiren>();
}

}  // namespace

void MySiren::start() {
    Instace = this;
    GameplayEvents& board = GameplayEvents::of(engine());
    // Only the light bar that speaks for the scene answers the board.
    subscriptions_.on<MissionStarted>(board, board.missionStarted, [this](const MissionStarted&) {
        if (Instace.get() == this) OnMissionAcceptSiren();
    });
    subscriptions_.on<MissionCompleted>(board, board.missionCompleted,
                                        [this](const MissionCompleted&) {
                                            if (Instace.get() == this) OnMissionCompleteSiren();
                                        });
    subscriptions_.on<VehicleLeft>(board, board.vehicleLeft, [this](const VehicleLeft& e) {
        if (Instace.get() == this) carLeft(e);
    });
}

void MySiren::update() {
    const bl::Time& time = engine().time();
    const float dt = time.deltaTime();
    if (sirenMode == SirenMode::Off) {
        toward(redLights, 0, 50, dt);
        toward(blueLights, 0, 50, dt);
    } else {
        const double t = time.time();
        const long s = static_cast<long>(std::floor(t));
        // Numbers the 50 ms slots. At t = 2.11, s is 2 and k is 42, a multiple of 3, so red lights
        // up. At t = 2.16, k is 43 and both colours fade. At t = 3.01, s is odd and k is 60, so
        // blue lights up while red fades.
        const long k = static_cast<long>(std::floor(t * 20));
        if (s % 2 == 0 && k % 3 == 0) {
            toward(redLights, 1, 50, dt);
        } else {
            toward(redLights, 0, 10, dt);
            toward(blueLights, k % 3 == 0 ? 1.0f : 0.0f, k % 3 == 0 ? 50.0f : 10.0f, dt);
        }
    }
    // Runs with the siren off too, so the drawn bar goes dark along with its lamps.
    if (lightBar) {
        bl::Material& m = lightBar->material();
        m.setFloat("_SirenRed", brightest(redLights));
        m.setFloat("_SirenBlue", brightest(blueLights));
    }
}

MySiren* MySiren::driven() const {
    bl::carphysics::CarController* car =
        bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
    return car ? sirenOf(&car->gameObject()) : nullptr;
}

void MySiren::showButton(bool on) {
    if (!SirenButton) return;
    bl::Transform& t = SirenButton->transform();
    if (t.childCount() > 0) t.child(0)->gameObject().setActive(!on);
    if (t.childCount() > 1) t.child(1)->gameObject().setActive(on);
}

void MySiren::SirenChange() {
    MySiren* bar = driven();
    // On foot, or in a car without a siren, the press changes nothing, not even `OnSiren`.
    if (!bar) return;
    if (OnSiren) {
        bar->SetSiren(SirenMode::On);
        OnSiren = false;
        if (SirenSound) SirenSound->play();
        showButton(true);
        bl::logInfo("Off");
    } else {
        bar->SetSiren(SirenMode::Off);
        if (SirenSound) SirenSound->pause();
        OnSiren = true;
        showButton(false);
        bl::logInfo("OffNot");
    }
}

void MySiren::OnMissionAcceptSiren() {
    if (MySiren* bar = driven()) {
        bar->SetSiren(SirenMode::On);
    } else if (SirenSound) {
        SirenSound->play();
    }
}

void MySiren::OnMissionCompleteSiren() {
    if (MySiren* bar = driven()) bar->SetSiren(SirenMode::Off);
    // Done even when no siren car is driven, so a sound started on foot stops too.
    if (SirenSound) SirenSound->pause();
    showButton(false);
}

// Pauses the sound but leaves the mode on, which is how SoundON() knows that it should resume.
void MySiren::SoundOff() {
    MySiren* bar = driven();
    if (bar && bar->sirenMode == SirenMode::On && SirenSound) SirenSound->pause();
}

void MySiren::SoundON() {
    MySiren* bar = driven();
    if (bar && bar->sirenMode == SirenMode::On && SirenSound) SirenSound->play();
}

void MySiren::carLeft(const VehicleLeft& e) {
    if (e.mode != VehicleMode::Car) return;
    // Getting out switches everything off, as a press of the button would.
    if (MySiren* bar = sirenOf(e.vehicle.get())) bar->SetSiren(SirenMode::Off);
    if (SirenSound) SirenSound->pause();
    OnSiren = true;
    showButton(false);
}

}  // namespace game
