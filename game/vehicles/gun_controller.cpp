/*
 * Fires the machine gun and the missiles, and keeps their ammunition and HUD labels. Requests come
 * by two paths, mouse or gamepad in update and the HUD's isFiringUpdate in fixedUpdate, and both
 * end in the same Fire methods. Those check interval and count themselves, so callers may ask as
 * often as they like. The rules for the current WeaponSet supply impulses, warning counts and
 * refills, and the shot that empties a weapon opens its panel.
 */
#include "game/vehicles/gun_controller.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/game_canvas.h"

namespace game {

bl::Ref<GunController> GunController::Instance;

namespace {

constexpr bl::Color kRed{0.95f, 0.2f, 0.2f, 1};
constexpr bl::Color kGreen{0.35f, 0.95f, 0.45f, 1};

// Spawns the projectile at the firing point's position and rotation. The push is an impulse, so
// the speed gained is impulse divided by mass: 50 on a mass of 2 gives 25. A projectile without a
// Rigidbody gets no push.
void launch(const bl::Template& projectile, const bl::GameObject& from, float impulse) {
    if (!projectile) return;
    const bl::Transform& at = from.transform();
    bl::GameObject& shot = projectile.instantiate(from.world(), at.position(), at.rotation());
    if (auto* body = shot.getComponent<bl::Rigidbody>()) {
        body->addForce(at.forward() * impulse, bl::ForceMode::Impulse);
    }
}

}  // namespace

void GunController::awake() {
    Instance = this;
}

void GunController::onEnable() {
    // Repeats what awake did, because awake runs once while a gun can be switched on again after
    // another vehicle's gun took Instance.
    Instance = this;
}

void GunController::onDestroy() {
    if (Instance == this) Instance.reset();
}

void GunController::start() {
    ShowAmmo();
}

void GunController::ShowAmmo() {
    label(false, Tint::Green);
    label(true, Tint::Green);
}

void GunController::label(bool missile, Tint tint) {
    if (!canvas) return;
    bl::Text* text = missile ? canvas->Text_Ammo_Missile.get() : canvas->Text_Ammo_Machinegun.get();
    if (!text) return;
    text->text = std::to_string(missile ? Ammo_Missile : Ammo_Machinegun);
    // Keep leaves the colour of the previous call, so a label that went red stays red until a
    // Green call.
    if (tint != Tint::Keep) text->color = tint == Tint::Red ? kRed : kGreen;
}

void GunController::update() {
    // The mouse (and Left Ctrl, a gamepad's X) fire with either controls: a phone has none.
    const bl::Input& input = engine().input();
    // The gun button is read while held, giving continuous fire; the missile button is read on
    // release, giving one request per press.
    if (input.getButton("Fire1")) Fire_MachineGun();
    if (input.getButtonUp("Fire2")) Fire_Missile();
}

void GunController::fixedUpdate() {
    FiringProcess();
}

void GunController::FiringProcess() {
    // A gun without a canvas can still fire through update.
    if (!canvas) return;
    if (canvas->isFiringUpdate == -1) Fire_Missile();
    if (canvas->isFiringUpdate == 1) Fire_MachineGun();
}

void GunController::Fire_MachineGun() {
    const double now = engine().time().time();
    // The wait must be strictly longer than the interval. The last-fire times start at -1e9, so
    // the first shot is not delayed.
    if (now - LastTime_Machinegun_Fire <= Machinegun_Firing_Interval || Ammo_Machinegun <= 0) {
        return;
    }
    const WeaponSetRules& rules = rulesOf(set);
    LastTime_Machinegun_Fire = now;
    --Ammo_Machinegun;
    // Equality is enough because the count drops by one per shot and so lands on the threshold;
    // later shots pass Keep and the red remains.
    label(false, Ammo_Machinegun == rules.machinegunRedAt ? Tint::Red : Tint::Keep);
    if (AudioSource_Gun && AudioClip_Machinegun_Fire) {
        AudioSource_Gun->playOneShot(AudioClip_Machinegun_Fire);
    }
    if (FiringPoint_Machinegun)
        launch(Bullet_Machinegun, *FiringPoint_Machinegun, rules.machinegunImpulse);
    if (Particle_Machinegun_Flash) Particle_Machinegun_Flash->play();
    // Past this point runs just for the shot that spent the last round. With the count at 0 the
    // check at the top turns further requests away, so the panel is not reopened on every step.
    if (Ammo_Machinegun > 0) return;
    GameController* game = GameController::instance.get();
    if (game) {
        if (set == WeaponSet::Boat) {
            game->BoatMachinePanelTrue();
        } else {
            game->HeliMachinePanelTrue();
        }
    }
    label(false, Tint::Green);
    bl::logError(rules.emptyMachinegunLog);
    // A weapon set with a refill of 0 stays empty here until Add_Ammo_MachineGun is called.
    if (rules.machinegunRefill > 0) {
        Ammo_Machinegun = rules.machinegunRefill;
        label(false, Tint::Green);
    }
}

void GunController::Fire_Missile() {
    const double now = engine().time().time();
    if (now - LastTime_Missile_Fire <= Missile_Firing_Interval || Ammo_Missile <= 0) return;
    const WeaponSetRules& rules = rulesOf(set);
    LastTime_Missile_Fire = now;
    // Advanced before use, so with the index starting at 0 the first missile leaves pod 1, the
    // second pod 0, and so on in turn.
    ++Missile_Firing_Point_Index;
    --Ammo_Missile;
    label(true, Ammo_Missile == rules.missileRedAt ? Tint::Red : Tint::Keep);
    if (AudioSource_Gun && AudioClip_Missile_Fire) {
        AudioSource_Gun->playOneShot(AudioClip_Missile_Fire);
    }
    const std::size_t pod = static_cast<std::size_t>(Missile_Firing_Point_Index % 2);
    // The pod is checked against each list separately, since the launch points and the effects may
    // differ in length or hold empty entries.
    if (pod < FiringPoints_Missiles.size() && FiringPoints_Missiles[pod]) {
        launch(Bullet_Missile, *FiringPoints_Missiles[pod], rules.missileImpulse);
    }
    if (pod < Particle_Missile_Firing_Explosion.size() && Particle_Missile_Firing_Explosion[pod]) {
        Particle_Missile_Firing_Explosion[pod]->play();
    }
    // As with the machine gun, reached with 0 left just by the missile that emptied the pods.
    if (Ammo_Missile > 0) return;
    GameController* game = GameController::instance.get();
    if (game) {
        if (set == WeaponSet::Boat) {
            game->BoatMissilePanelTrue();
        } else {
            game->HeliMissilePanelTrue();
        }
    }
    label(true, Tint::Green);
    bl::logError("Ammo");
    if (rules.missileRefill > 0) {
        Ammo_Missile = rules.missileRefill;
        label(true, Tint::Green);
    }
}

void GunController::Add_Ammo_MachineGun(int Amount, bl::AudioClipRef clip) {
    // Adds without an upper limit, and turns the label green whatever the new count is.
    Ammo_Machinegun += Amount;
    label(false, Tint::Green);
    if (AudioSource_Gun && clip) AudioSource_Gun->playOneShot(clip);
}

void GunController::Add_Ammo_Missile(int Amount, bl::AudioClipRef clip) {
    Ammo_Missile += Amount;
    label(true, Tint::Green);
    if (AudioSource_Gun && clip) AudioSource_Gun->playOneShot(clip);
}

void GunController::DeactivateWeapons() {
    if (canvas) {
        if (canvas->button_Missile) canvas->button_Missile->setActive(false);
        if (canvas->button_Machinegun) canvas->button_Machinegun->setActive(false);
    }
    if (Weapon_MachineGun) Weapon_MachineGun->setActive(false);
    if (Weapon_MissileLeft) Weapon_MissileLeft->setActive(false);
    if (Weapon_MissileRight) Weapon_MissileRight->setActive(false);
    setEnabled(false);
}

}  // namespace game
