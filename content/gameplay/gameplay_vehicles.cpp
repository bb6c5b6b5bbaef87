#include "content/gameplay/gameplay_vehicles.h"
#include "content/gameplay/gameplay_scene_defaults.h"

#include "content/audio/sound_bank.h"
#include "content/gameplay/gameplay_build.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/state/boat_handler.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/follow_target_camera.h"
#include "game/vehicles/helicopter_stats.h"
#include "game/vehicles/my_siren.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/fuel_tank.h"
#include "packages/motorbike/bike_builder.h"

namespace content {

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

namespace palette {
constexpr Color marker = Color::hex(0x2f8cff, 0.75f);
constexpr Color sirenRed = Color::hex(0xff2030);
constexpr Color sirenBlue = Color::hex(0x2050ff);
constexpr Color brakeLight = Color::hex(0x8a0d12);
constexpr Color lock = Color::hex(0xffcc33);
constexpr Color rider = Color::hex(0x203a78);
}  // namespace palette

GameObject& child(GameObject& parent, const char* name, Vector3 local) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

bl::MeshRenderer& draw(GameObject& o, const char* model, Vector3 size, Color colour,
                       bl::Shape shape = bl::Shape::Box) {
    auto& r = o.addComponent<bl::MeshRenderer>();
    r.model = model;
    r.shape = shape;
    r.size = size;
    r.material().setColor(colour);
    return r;
}

// The blue ring on the ground where the officer steps in.
GameObject& marker(GameObject& parent, Vector3 local, float across = 1.6f) {
    GameObject& m = child(parent, "BlueEnterZone", local);
    draw(m, "", {across, 0.04f, across}, palette::marker, bl::Shape::Cylinder).castShadows = false;
    return m;
}

// The sensing volume the officer's body meets; its tag says what it offers.
GameObject& entryZone(GameObject& parent, const char* tag, Vector3 centre, Vector3 size) {
    GameObject& z = child(parent, "EntryZone", {});
    z.setTag(tag);
    auto& box = z.addComponent<bl::BoxCollider>();
    box.setSize(size);
    box.setCenter(centre);
    box.setIsTrigger(true);
    return z;
}

// The engine's hum on `o`, playing whenever it is switched on.
bl::AudioSource& hum(GameObject& o, float pitch) {
    auto& source = o.addComponent<bl::AudioSource>();
    source.clip = SoundBank::engineHum();
    source.loop = true;
    source.playOnAwake = true;
    source.pitch = pitch;
    source.volume = 0.5f;
    return source;
}

// An engine sound object of its own, off until the vehicle is boarded.
GameObject& engineSound(GameObject& parent, float pitch) {
    GameObject& o = child(parent, "EngineSound", {});
    hum(o, pitch);
    o.setActive(false);
    return o;
}

// A rider or skipper, sitting, in the officer's uniform.
GameObject& seated(GameObject& parent, const char* name, Vector3 local, Color outfit) {
    GameObject& o = child(parent, name, local);
    draw(o, bl::models::policeOfficer, {0.55f, 1.3f, 0.5f}, outfit).offset = {0, 0.35f, 0};
    o.setActive(false);
    return o;
}

void place(GameObject& o, GameplayPlaces::Spawn at) {
    o.transform().setPositionAndRotation(at.position, at.rotation);
}

}  // namespace

GameObject& buildPoliceCar(GameplayBuild& b, const std::string& name, Color colour,
                           GameplayPlaces::Spawn at, bool locked) {
    GameObject& car = b.world.createObject(name);
    place(car, at);
    fitPoliceCar(b, car, colour, locked);
    return car;
}

void fitPoliceCar(GameplayBuild& b, GameObject& car, Color colour, bool locked) {
    car.setTag("Player");
    bl::carphysics::CarSetup setup;
    setup.model = bl::models::policeCar;
    setup.colour = colour;
    bl::carphysics::assembleDrivableCar(car, setup);
    auto& controller = *car.getComponent<bl::carphysics::CarController>();
    // A hard nitro: flat out the car passes 180 km/h about 350 m from a standstill and 200 km/h
    // within 560 m, and a charge of nitro from 180 km/h takes it past 250 km/h about 200 m
    // later, inside the west ring road's 780-m straight where the speed trials start.
    controller.nitroMultiplier = 3;
    const float roof = setup.rideHeight + setup.bodySize.y;

    auto& stats = car.addComponent<PlayerStats>();
    stats.Lock = locked;
    stats.Rigidbody1 = car.getComponent<bl::Rigidbody>();
    stats.Player = &controller;
    stats.Fuel = car.getComponent<bl::carphysics::FuelTank>();
    // A full tank lasts about three minutes of hard driving (a tenth of the package's burn).
    if (stats.Fuel) stats.Fuel->consumption = 2;
    stats.Camera = b.carCamera;
    stats.Distance = 6.5f;
    stats.Height = 2.2f;
    stats.Pitch = 8;
    stats.TimeForRot = 2;
    stats.getOutPos = &child(car, "GetOutPos", {2.3f, 0, 0.4f});
    stats.Point1Z = &child(car, "GroundProbe", {0, 0.6f, 0});
    stats.sp = &child(car, "PhoneSpawn", {-4, 0, -2});
    stats.HelicopterTransform = &child(car, "HelicopterFollow", {0, 25, -12});
    // Where the police tools drop a ramp and a spike strip: on the road ahead.
    child(car, "PoliceCarRamp", {0, 0, 11});
    child(car, "PoliceSpikeStrip", {0, 0, 14});
    stats.CarSoundPrefab = &engineSound(car, 0.9f);
    stats.BlueEnterZone = &marker(car, {2.6f, 0.03f, 0.4f});
    GameObject& lights =
        child(car, "BrakeLights", {0, setup.rideHeight + 0.75f, -setup.bodySize.z * 0.5f});
    stats.myBody = &draw(lights, "", {1.6f, 0.12f, 0.05f}, palette::brakeLight);
    stats.myBody->material().setColor("_EmissionColor", Color::black());
    // The model carries the light bar; its lamps are lit from here.
    stats.Siren = &child(car, "Siren", {0, roof + 0.08f, -0.2f});
    auto& siren = stats.Siren->addComponent<game::MySiren>();
    for (int i = 0; i < 2; ++i) {
        const bool red = i == 0;
        GameObject& lamp = child(*stats.Siren, red ? "Red" : "Blue", {red ? -0.4f : 0.4f, 0.1f, 0});
        auto& light = lamp.addComponent<bl::Light>();
        light.type = bl::LightType::Point;
        light.color = red ? palette::sirenRed : palette::sirenBlue;
        light.intensity = 0;
        light.range = 14;
        light.shadows = false;
        (red ? siren.redLights : siren.blueLights).emplace_back(&light);
    }
    if (bl::Transform* body = car.transform().find("Body")) {
        siren.lightBar = body->gameObject().getComponent<bl::MeshRenderer>();
    }
    if (locked) {
        GameObject& padlock = child(car, "CarUnlockObj", {0, roof + 1.1f, 0});
        draw(padlock, "", {0.7f, 0.7f, 0.25f}, palette::lock);
        stats.CarUnlockObj = &padlock;
    }
    entryZone(car, "Player", {0, 1.1f, 0}, {6.4f, 2.4f, 6.6f});
}

GameObject& buildPoliceBike(GameplayBuild& b, const std::string& name, Color colour,
                            GameplayPlaces::Spawn at, int riders) {
    GameObject& bike = b.world.createObject(name);
    place(bike, at);
    fitPoliceBike(b, bike, colour, riders);
    return bike;
}

void fitPoliceBike(GameplayBuild& b, GameObject& bike, Color colour, int riders) {
    bike.setTag("MotorCycle");
    bl::motorbike::BikeSetup setup;
    setup.colour = colour;
    bl::motorbike::buildBike(bike, setup);

    auto& handler = bike.addComponent<bikeHandler>();
    // Riders sit on the leaning part, so they lean with the bike.
    GameObject& lean = bike.transform().find("Lean")->gameObject();
    const Vector3 seat = bike.transform().find("Lean/Seat")->localPosition();
    for (int i = 0; i < riders; ++i) {
        GameObject& rider = seated(lean, "Rider", seat, palette::rider);
        handler.Drivers.emplace_back(&rider);
        handler.Pelvis.emplace_back(&child(rider, "Pelvis", {0, 0, 0}));
    }
    handler.EnterZone = &marker(bike, {1.5f, 0.03f, 0});
    handler.BikeSound = &engineSound(bike, 1.3f);
    GameObject& extras = child(lean, "PoliceLights", {0, 1.3f, -0.8f});
    draw(child(extras, "Red", {-0.12f, 0, 0}), "", {0.2f, 0.12f, 0.12f}, palette::sirenRed);
    draw(child(extras, "Blue", {0.12f, 0, 0}), "", {0.2f, 0.12f, 0.12f}, palette::sirenBlue);
    extras.setActive(false);
    handler.Components = &extras;
    handler.BikeTransform = &bike;
    handler.GetOutPosition = &child(bike, "GetOutPosition", {1.6f, 0, 0});
    handler.rampTransform = &child(bike, "RampPoint", {0, 0, 8});
    handler.BikeStripPolice = &child(bike, "BikeStripPolice", {0, 0, 10});
    if (bl::Transform* body = bike.transform().find("Lean/Body")) {
        handler.myBody = body->gameObject().getComponent<bl::MeshRenderer>();
    }
    handler.bikeCamera = b.bikeCamera;
    entryZone(bike, "MotorCycle", {0, 1, 0}, {4, 2.2f, 4.2f});
}

HelicopterParts buildHelicopter(GameplayBuild& b) {
    GameController& game = b.game;
    const GameplayPlaces::Spawn pad = GameplayPlaces::helipad();
    GameObject& heli = b.world.createObject("Helicopter");
    heli.setTag("Helicopter");
    place(heli, pad);
    auto& hull = heli.addComponent<bl::BoxCollider>();
    hull.setSize({2.6f, 2.6f, 9});
    hull.setCenter({0, 1.3f, -0.6f});
    auto& body = heli.addComponent<bl::Rigidbody>();
    // The flight model's arcade lift is the body's mass times the engine force, held at three
    // times that height: at this mass full throttle climbs to 60 m, clear of the tallest roofs.
    body.setMass(5);
    body.setAngularDrag(1.5f);
    body.setIsKinematic(true);
    bl::MeshRenderer& model = draw(child(heli, "Body", {0, 1.4f, 0}), bl::models::helicopter,
                                   {2.6f, 2.8f, 11}, Color::hex(0x1f3f9a));
    // Still until the rotor controllers turn them.
    model.material().setFloat("_MainRotorAngle", 0);
    model.material().setFloat("_TailRotorAngle", 0);
    // The model spins its own rotors; these are the rotor controllers' places.
    GameObject& main = child(heli, "MainRotor", {0, 3, 0});
    GameObject& tail = child(heli, "TailRotor", {0.3f, 2.2f, -5.6f});
    hum(heli, 0.6f).setEnabled(false);

    auto& stats = heli.addComponent<HelicopterStats>();
    stats.BlueEnterZone = &marker(heli, {4.2f, 0.03f, 0}, 2.2f);
    stats.GetOutPosition = &child(heli, "GetOutPosition", {4.2f, 0, 0});
    stats.HeliTrans = &heli;
    entryZone(heli, "Helicopter", {2, 2, 0}, {11, 4, 12});

    // The outside camera trails a point behind and above, level while the helicopter banks.
    GameObject& follow = child(heli, "CameraFollowPoint", {0, 6.5f, -19});
    GameObject& rig = b.world.createObject("HelicopterCamera");
    auto& cam = rig.addComponent<bl::Camera>();
    cam.farClip = GameplaySceneDefaults::airFarClip;
    auto& trail = rig.addComponent<FollowTargetCamera>();
    trail.Target = &follow;
    trail.Pitch = 14;
    rig.setActive(false);

    GameObject& park = b.world.createObject("HelicopterStartPosition");
    place(park, pad);

    game.HelicopterModel = &heli;
    game.HelicopterRotorFan = &main;
    game.HelicopterRotorFanBack = &tail;
    game.HelicopterCameraMain = &rig;
    game.HelicopterCamera = &cam;
    game.HelicopterStartPosition = &park;
    return {heli, main, tail, rig, cam};
}

void buildBoats(GameplayBuild& b) {
    constexpr Color hulls[GameplayPlaces::kBoats] = {Color::hex(0xf2f4f7), Color::hex(0x1b4fb8),
                                                     Color::hex(0xf2f4f7), Color::hex(0x1b4fb8)};
    for (int i = 0; i < GameplayPlaces::kBoats; ++i) {
        const GameplayPlaces::Spawn berth = GameplayPlaces::boatBerth(i);
        GameObject& boat = b.world.createObject("PoliceBoat" + std::to_string(i + 1));
        boat.setTag("Boat");
        place(boat, berth);
        auto& hull = boat.addComponent<bl::BoxCollider>();
        hull.setSize({2.8f, 1.2f, 7});
        hull.setCenter({0, 0.6f, 0});
        auto& body = boat.addComponent<bl::Rigidbody>();
        body.setMass(900);
        body.setIsKinematic(true);
        draw(child(boat, "Body", {0, 0.7f, 0}), bl::models::boat, {2.8f, 1.4f, 7},
             hulls[static_cast<std::size_t>(i)]);
        hum(boat, 0.8f).setEnabled(false);

        auto& handler = boat.addComponent<BoatHandler>();
        handler.BoatId = i;
        // The quay runs along the boat's left; the officer steps on there, and off onto the
        // quay beside the berth, wherever the boat has been.
        handler.BlueEnterZone = &marker(boat, {-4.6f, 1.25f, 0}, 1.8f);
        GameObject& dock = b.world.createObject("BoatDock" + std::to_string(i + 1));
        dock.transform().setPositionAndRotation(
            berth.position + berth.rotation * Vector3{-4.6f, 1.45f, 0}, berth.rotation);
        handler.OnExitCharactor = &dock;
        handler.GetOutPositionOfBoat = &dock;
        GameObject& smoke = child(boat, "Smoke", {0, 0.9f, -3.6f});
        auto& puff = smoke.addComponent<bl::ParticleSystem>();
        puff.effect = bl::ParticleEffect::Smoke;
        puff.size = 0.6f;
        smoke.setActive(false);
        handler.Smoke = &smoke;
        handler.Driver = &seated(boat, "Driver", {0, 1.4f, -1}, palette::rider);
        handler.cameraFollowPoint = &child(boat, "CameraFollowPoint", {0, 1.6f, 0});
        handler.setEnabled(false);
        entryZone(boat, "Boat", {-4.4f, 1.9f, 0}, {4.4f, 3, 7.5f});

        GameObject& parking = b.world.createObject("BoatParking" + std::to_string(i + 1));
        place(parking, berth);
        b.game.BoatTransformAfterExit.emplace_back(&parking);
    }
}

GameObject& buildParkedCar(GameObject& parent, GameplayPlaces::Spawn at, Color colour) {
    GameObject& car = parent.world().createObject("ParkedCar", &parent.transform());
    place(car, at);
    bl::carphysics::CarSetup setup;
    setup.colour = colour;
    setup.fuelTank = false;
    setup.mass = 1250;
    // Held on its handbrake: it takes no one's input.
    bl::carphysics::assembleDrivableCar(car, setup);
    return car;
}

}  // namespace content
