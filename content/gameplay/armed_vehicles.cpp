/*
 * Equips the helicopter and each boat with its tank, flight or sailing controller, system manager,
 * weapons and effects, and links them to one another and to an already built HUD. Driving scripts
 * are added through off(), so they are present but disabled; particle systems and the gun's sound
 * source stay enabled but do not play on their own. Both builders share gun(), which makes the
 * firing points, flashes and ammunition. The links are plain pointers between components on the
 * same vehicle, so each part is created before the one that refers to it.
 */
#include "content/gameplay/armed_vehicles.h"

#include <string>

#include "content/audio/sound_bank.h"
#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_scene_defaults.h"
#include "content/gameplay/weapon_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/game_controller.h"
#include "game/state/boat_handler.h"
#include "game/vehicles/boat_controller.h"
#include "game/vehicles/boat_engine_sound.h"
#include "game/vehicles/boat_system_manager.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/gasoline.h"
#include "game/vehicles/gun_controller.h"
#include "game/vehicles/heli_rotor_controller.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/helicopter_stats.h"
#include "game/vehicles/helicopter_system_manager.h"
#include "game/vehicles/radar_system.h"
#include "game/vehicles/vehicle_systems.h"

namespace content {

using game::BoatController;
using game::BoatEngineSound;
using game::BoatHandler;
using game::BoatSystemManager;
using game::GameCanvas;
using game::Gasoline;
using game::GunController;
using game::HelicopterController;
using game::HelicopterSystemManager;
using game::HeliRotorController;
using game::VehicleSystems;
using game::WeaponSet;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

// The offset is in the parent's space, so positions given here ride and turn with the vehicle.
GameObject& child(GameObject& parent, const char* name, Vector3 local) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

// Returns the component it disabled, so adding, disabling and naming fit in one expression.
template <class T>
T& off(T& component) {
    component.setEnabled(false);
    return component;
}

// Neither looping nor starting by itself, the effect gives one burst of 0.3 each time something
// plays it.
bl::ParticleSystem& flash(GameObject& at, bl::ParticleEffect kind, float size) {
    auto& p = at.addComponent<bl::ParticleSystem>();
    p.effect = kind;
    p.loop = false;
    p.playOnAwake = false;
    p.duration = 0.3f;
    p.size = size;
    return p;
}

// The gun: a muzzle ahead of the nose and a missile pod under each side, clear of the hull.
GunController& gun(GameObject& vehicle, WeaponSet set, GameCanvas* canvas, Vector3 muzzle,
                   float podSide, float podHeight, float podAhead) {
    const WeaponTemplates shots = weaponTemplates(set);
    // Disabled like the other scripts; the caller gets the reference and may add links that only
    // its own vehicle has.
    auto& g = off(vehicle.addComponent<GunController>());
    g.set = set;
    g.Bullet_Machinegun = shots.bullet;
    g.Bullet_Missile = shots.missile;
    GameObject& muzzlePoint = child(vehicle, "FiringPoint_Machinegun", muzzle);
    g.FiringPoint_Machinegun = &muzzlePoint;
    g.Particle_Machinegun_Flash = &flash(muzzlePoint, bl::ParticleEffect::Sparks, 0.6f);
    // Goes left, then right, so index 0 is the left pod and index 1 the right in both lists, and a
    // pod's flash has the same index as its firing point. armBoats relies on that order. It holds
    // for a positive podSide only: 2.2 gives -2.2 and then 2.2, while a negative value would swap
    // the sides.
    for (float side : {-podSide, podSide}) {
        GameObject& pod = child(vehicle, side < 0 ? "MissilePodLeft" : "MissilePodRight",
                                {side, podHeight, podAhead});
        g.FiringPoints_Missiles.emplace_back(&pod);
        g.Particle_Missile_Firing_Explosion.emplace_back(
            &flash(pod, bl::ParticleEffect::Fire, 1.2f));
    }
    // One missile interval is as long as ten machine gun intervals.
    g.Machinegun_Firing_Interval = 0.1f;
    g.Missile_Firing_Interval = 1;
    g.Ammo_Machinegun = 240;
    // Any set other than Boat gets 20 missiles.
    g.Ammo_Missile = set == WeaponSet::Boat ? 40 : 20;
    // This is a further AudioSource on the vehicle. Both builders look up the engine's source
    // before calling gun(), so that lookup cannot pick this one.
    auto& sound = vehicle.addComponent<bl::AudioSource>();
    sound.playOnAwake = false;
    sound.volume = 0.7f;
    g.AudioSource_Gun = &sound;
    g.AudioClip_Machinegun_Fire = SoundBank::gunfire();
    g.AudioClip_Missile_Fire = SoundBank::missile();
    g.canvas = canvas;
    return g;
}

}  // namespace

// Needs a model with a child named "Body", whose mesh renderer also serves the rotors. Call it
// once per scene, since it also adds VehicleSystems to the game object.
GameObject& armHelicopter(GameplayBuild& b, const HelicopterParts& helicopter,
                          const ArmedHud& hud) {
    GameObject& heli = helicopter.model;
    GameCanvas* canvas = &hud.canvas;
    bl::MeshRenderer* model =
        heli.transform().find("Body")->gameObject().getComponent<bl::MeshRenderer>();

    auto& mainRotor = off(helicopter.mainRotor.addComponent<HeliRotorController>());
    mainRotor.RotateAxis = HeliRotorController::Axis::Y;
    // Both rotors name the body's renderer and differ in the property they give it, so the two
    // angles do not overwrite each other.
    mainRotor.drawnBy = model;
    mainRotor.angleProperty = "_MainRotorAngle";
    auto& tailRotor = off(helicopter.tailRotor.addComponent<HeliRotorController>());
    tailRotor.RotateAxis = HeliRotorController::Axis::X;
    tailRotor.drawnBy = model;
    tailRotor.angleProperty = "_TailRotorAngle";

    auto& tank = off(heli.addComponent<Gasoline>());
    // Marks the tank as the helicopter's. The boats' tanks leave this flag alone and are given
    // their rigid body instead.
    tank.helicopterTank = true;
    tank.canvas = canvas;

    GameObject& cockpit = child(heli, "CockpitCamera", {0, 2.3f, 1.6f});
    cockpit.addComponent<bl::Camera>().farClip = GameplaySceneDefaults::airFarClip;
    // Switched off as a whole object, so its camera does not draw alongside the outside one. The
    // caller receives it as the return value.
    cockpit.setActive(false);

    auto& manager = off(heli.addComponent<HelicopterSystemManager>());
    manager.cameraTPS = &helicopter.cameraRig;
    manager.cameraFPS = &cockpit;
    manager.canvas = canvas;
    manager.radar = &hud.radar;
    // Missiles home on the enemy nearest the nose: aiming a helicopter's pods by thumb is hard.
    manager.MissilesAutoAim = true;

    auto& flight = off(heli.addComponent<HelicopterController>());
    flight.HelicopterModel = heli.getComponent<bl::Rigidbody>();
    flight.MainRotorController = &mainRotor;
    flight.SubRotorController = &tailRotor;
    // The ground ray meets the city's default layer.
    flight.GroundMaskLayer = 1;
    // Brisker than the stock turn, and the body's spin dies away once the stick is let go.
    flight.TurnForce = 8;
    flight.fuel = &tank;
    flight.canvas = canvas;
    flight.manager = &manager;
    // Taken before gun() adds its own source, so this is the one the model already carried. Moving
    // the gun() call above this line could hand the engine the gun's sound.
    flight.engineSound = heli.getComponent<bl::AudioSource>();
    // The sign of the offset picks the field: -1.3 fills the left motor's and 1.3 the right's.
    // Both objects share one name, so use the pointers to tell them apart.
    for (float side : {-1.3f, 1.3f}) {
        GameObject& exhaust = child(heli, "MotorExhaust", {side, 2.6f, -1.5f});
        auto& smoke = exhaust.addComponent<bl::ParticleSystem>();
        smoke.effect = bl::ParticleEffect::Smoke;
        smoke.loop = false;
        smoke.playOnAwake = false;
        smoke.size = 0.7f;
        (side < 0 ? flight.Particle_Motor_Left : flight.Particle_Motor_Right) = &smoke;
    }
    flight.HelicopterExplosionParticle = weaponTemplates(WeaponSet::Helicopter).explosion;

    // Missiles leave from under the stub wings, bullets from under the nose.
    gun(heli, WeaponSet::Helicopter, canvas, {0, 0.3f, 6.2f}, 2.2f, 0.9f, 1.5f);

    // The canvas was built before these scripts existed, so its links back to them are closed only
    // now.
    canvas->helicopter = &flight;
    canvas->helicopterManager = &manager;
    b.game.gameObject().addComponent<VehicleSystems>();
    return cockpit;
}

// Arms the boats that exist at the time of the call, so they must be created first. They all share
// one canvas, radar and camera rig; for that reason nothing here ties the canvas to a particular
// boat.
void armBoats(GameplayBuild& b, GameObject& cameraRig, const ArmedHud& hud) {
    GameCanvas* canvas = &hud.canvas;
    for (BoatHandler* handler : b.world.findObjectsOfType<BoatHandler>(true)) {
        GameObject& boat = handler->gameObject();
        // A collider is optional, but the Rigidbody and the "Body" child below are required on
        // every boat.
        if (auto* hull = boat.getComponent<bl::BoxCollider>()) hull->setFriction(0);
        auto* body = boat.getComponent<bl::Rigidbody>();
        body->setAngularDrag(2);

        auto& tank = off(boat.addComponent<Gasoline>());
        tank.canvas = canvas;
        // The tank and the controller hold the same rigid body.
        tank.boatBody = body;

        auto& manager = off(boat.addComponent<BoatSystemManager>());
        manager.cameraTPS = &cameraRig;
        manager.canvas = canvas;
        manager.radar = &hud.radar;

        auto& controller = off(boat.addComponent<BoatController>());
        controller.rb = body;
        controller.BoatBody = &boat.transform().find("Body")->gameObject();
        controller.MaxSpeed = 70;
        controller.fuel = &tank;
        controller.canvas = canvas;
        controller.manager = &manager;
        const WeaponTemplates effects = weaponTemplates(WeaponSet::Boat);
        controller.splashParticle = effects.splash;
        controller.ExplosionParticle = effects.explosion;
        GameObject& wake = child(boat, "Wake", {0, 0.2f, -3.8f});
        auto& spray = wake.addComponent<bl::ParticleSystem>();
        spray.effect = bl::ParticleEffect::Splash;
        // Looping is left at its default, unlike the one-shot effects, and the spray still waits
        // to be started.
        spray.playOnAwake = false;
        spray.size = 1.2f;
        controller.waterTouchingParticle = &spray;

        auto& sound = off(boat.addComponent<BoatEngineSound>());
        // Looked up before gun() for the same reason as on the helicopter: the boat's own source
        // must be the one found.
        sound.engineSound = boat.getComponent<bl::AudioSource>();
        sound.fuel = &tank;

        GunController& g = gun(boat, WeaponSet::Boat, canvas, {0, 1.9f, 4.2f}, 1.9f, 1.3f, 2.2f);
        manager.gun = &g;
        // The visible barrel is 1.4 long around z 2.6, so it ends at 3.3, and the muzzle lies 0.9
        // further on at 4.2. The muzzle is a child of the boat, not of this turret, so turning the
        // turret does not carry it along.
        GameObject& turret = child(boat, "Weapon_MachineGun", {0, 1.7f, 2.6f});
        auto& barrel = turret.addComponent<bl::MeshRenderer>();
        barrel.shape = bl::Shape::Box;
        barrel.size = {0.25f, 0.25f, 1.4f};
        barrel.material().setColor(Color::hex(0x2b2f3a));
        g.Weapon_MachineGun = &turret;
        // Index 0 is the left pod and 1 the right, as gun() fills them.
        g.Weapon_MissileLeft = g.FiringPoints_Missiles[0];
        g.Weapon_MissileRight = g.FiringPoints_Missiles[1];
    }
}

}  // namespace content
