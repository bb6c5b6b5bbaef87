/*
 * Fills the streets with things to collect, drive and knock about: pick-ups on three avenues, a
 * car park with sleeping cars and a gate, and stacks of crates. The three builders are
 * independent, but share one GameplayBuild, which supplies the world, the game controller and the
 * officer whom the gate camera follows, so those must exist first. They only create objects and
 * hand them to game scripts by pointer; the scripts act later. When nothing is drawn, the
 * triggers, scripts and bodies are still made.
 */
#include "content/gameplay/street_props.h"

#include <string>

#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_vehicles.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/car_on_off.h"
#include "game/objectives/collectables.h"
#include "game/objectives/gate_arm.h"
#include "game/objectives/look_at_target.h"
#include "game/objectives/move_to_ground.h"
#include "game/objectives/nl_drag_object.h"
#include "game/objectives/rotate.h"
#include "game/objectives/security.h"
#include "game/objectives/trigger_for_vehicles.h"

namespace content {

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

constexpr float kLane = 3.5f;

// Takes a world position although the object hangs under a parent, so callers add their offsets to
// the parent's own position first.
GameObject& child(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setPosition(at);
    return o;
}

// Fuel is tested before coin, and nitro is what remains, both here and for the colour below, so
// the name and the colour agree. A spot with no flag set would be named nitro.
void pickup(GameObject& parent, const PickupSpot& spot, int index, bool drawn) {
    const char* kind = spot.fuel ? "Fuel" : spot.coin ? "Cash" : "Nitro";
    GameObject& p = child(parent, std::string(kind) + "Pickup" + std::to_string(index + 1),
                          spot.at + Vector3{0, 1.2f, 0});
    // The centre is 1.2 m above the spot and the radius 1.8 m, so the zone reaches from just under
    // the road to 3 m up. Being a trigger, it lets the car pass through.
    auto& zone = p.addComponent<bl::SphereCollider>();
    zone.setRadius(1.8f);
    zone.setIsTrigger(true);
    auto& script = p.addComponent<game::Collectables>();
    script.fuel = spot.fuel;
    script.coin = spot.coin;
    script.Nos = spot.nos;
    if (!drawn) return;
    p.addComponent<game::Rotate>();
    const Color colour = spot.fuel   ? Color::hex(0x3be070)
                         : spot.coin ? Color::hex(0xffd24a)
                                     : Color::hex(0x8c33d9);
    auto& look = p.addComponent<bl::MeshRenderer>();
    look.shape = spot.coin ? bl::Shape::Cylinder : bl::Shape::Box;
    look.size = spot.coin ? Vector3{1.4f, 0.3f, 1.4f} : Vector3{1.1f, 1.1f, 1.1f};
    look.castShadows = false;
    look.material().setColor(colour);
    look.material().setColor("_EmissionColor", colour);
}

void carPark(GameplayBuild& b, bool drawn) {
    bl::World& world = b.world;
    const Vector3 centre = StreetProps::carParkCentre();
    const float north = centre.z + StreetProps::kCarParkSize * 0.5f;
    GameObject& area = world.createObject("HelipadCarPark");
    area.transform().setPosition(centre);
    auto& box = area.addComponent<bl::BoxCollider>();
    box.setSize({StreetProps::kCarParkSize, 8, StreetProps::kCarParkSize});
    box.setCenter({0, 4, 0});
    box.setIsTrigger(true);
    auto& wake = area.addComponent<game::TriggerForVehicles>();
    const Color colours[] = {Color::hex(0xb8b8b8), Color::hex(0x2d5a2d), Color::hex(0x8a1c1c)};
    // Bays are 7 m apart: these cars stand 40, 33 and 26 m west of the centre, and the patrol car
    // below takes the next bay, at 19.
    for (int i = 0; i < 3; ++i) {
        const float x = centre.x - 40 + 7.0f * static_cast<float>(i);
        GameObject& car =
            buildParkedCar(area, {{x, 0.35f, north - 8}, bl::Quaternion::identity()}, colours[i]);
        car.setActive(false);
        wake.Vehicles.emplace_back(&car);
    }
    // And a police car to drive away in: driven, it stays when the area sleeps again.
    GameObject& patrol =
        buildPoliceCar(b, "CarParkPatrolCar", Color::hex(0x24509e),
                       {{centre.x - 19, 0.35f, north - 8}, bl::Quaternion::identity()});
    patrol.setActive(false);
    wake.Vehicles.emplace_back(&patrol);

    // The police car that waits in its bay only while the player is near.
    const CityLayout::Spawn bay{{centre.x + 35, 0.35f, north - 9}, bl::Quaternion::identity()};
    // Kept out of the area's list: only CarOnOff is given this car here, so the two triggers do
    // not both switch it.
    GameObject& police = buildPoliceCar(b, "CarParkPoliceCar", Color::hex(0x1d3f8f), bay);
    if (auto* stats = police.getComponent<PlayerStats>()) stats->setEnabled(false);
    police.setActive(false);
    // A separate object, because the car starts inactive and could not sense anyone arriving. The
    // box reaches 15 m each way from the bay, so it also covers 6 m beyond the car park's north
    // edge.
    GameObject& zone = world.createObject("CarParkPoliceZone");
    zone.transform().setPosition(bay.position);
    auto& near = zone.addComponent<bl::BoxCollider>();
    near.setSize({30, 6, 30});
    near.setCenter({0, 3, 0});
    near.setIsTrigger(true);
    auto& onOff = zone.addComponent<game::CarOnOff>();
    onOff.PlayerCar = &police;
    // Made even when nothing is drawn, because CarOnOff is handed a pointer to it either way.
    GameObject& marker = child(zone, "ParkingPoint", bay.position + Vector3{0, 0.04f, 0});
    if (drawn) {
        auto& r = marker.addComponent<bl::MeshRenderer>();
        r.size = {2.6f, 0.02f, 5};
        r.castShadows = false;
        r.material().setColor({0.2f, 0.45f, 0.95f, 0.6f});
    }
    onOff.ParkingPoint = &marker;

    // The barrier at the car park's entrance from the street to the north.
    GameObject& gate = world.createObject("CarParkGate");
    gate.transform().setPosition({centre.x, CityLayout::kPavementHeight, north - 1});
    auto& animator = gate.addComponent<bl::Animator>();
    // Centred on the gate and 10 m deep, so it covers 5 m on either side of the barrier, for cars
    // coming in and going out.
    auto& sensor = gate.addComponent<bl::BoxCollider>();
    sensor.setSize({8, 3, 10});
    sensor.setCenter({0, 1.5f, 0});
    sensor.setIsTrigger(true);
    gate.addComponent<game::Security>().gate = &animator;
    // This is the hinge. The 6.4 m bar is centred 3.2 m along from it, which puts one end of the
    // bar exactly on the hinge, so turning this object swings the whole bar.
    GameObject& pivot = child(gate, "Arm", gate.transform().position() + Vector3{-3.5f, 1, 0});
    if (drawn) {
        GameObject& bar = child(pivot, "Bar", pivot.transform().position() + Vector3{3.2f, 0, 0});
        auto& r = bar.addComponent<bl::MeshRenderer>();
        r.model = bl::models::barrier;
        r.size = {6.4f, 0.15f, 0.15f};
        r.material().setColor(Color::hex(0xe8e2d6));
    }
    // Security above and GateArm must hold the same Animator: it is what links the sensor's side
    // to the moving arm.
    auto& arm = gate.addComponent<game::GateArm>();
    arm.gate = &animator;
    arm.arm = &pivot;

    // The gatehouse's camera on its post watches the officer come and go.
    GameObject& watch =
        child(gate, "GateCamera", gate.transform().position() + Vector3{5, 3.2f, 0});
    // Only this object turns. The lens hangs under it and follows; the post hangs under the gate
    // and stays still.
    watch.addComponent<game::LookAtTarget>().Target = &b.officer.gameObject();
    if (drawn) {
        GameObject& post =
            child(gate, "GateCameraPost", gate.transform().position() + Vector3{5, 1.5f, 0});
        auto& r = post.addComponent<bl::MeshRenderer>();
        r.size = {0.15f, 3, 0.15f};
        r.material().setColor(Color::hex(0x5a5f66));
        GameObject& lens = child(watch, "Lens", watch.transform().position());
        auto& l = lens.addComponent<bl::MeshRenderer>();
        l.model = bl::models::speedCamera;
        l.size = {0.35f, 0.3f, 0.6f};
        l.material().setColor(Color::hex(0xd8dde2));
    }
}

// Stacks of cargo crates: loose props that a helicopter missile knocks flying ("Collapsable"),
// set down on whatever is below them as the city starts, and movable with the desktop drag
// aid. Each stack is a row of three crates with two on top.
void cargo(GameplayBuild& b, bool drawn) {
    GameObject& root = b.world.createObject("CargoCrates");
    const bl::Vector3 helipad = CityLayout::helipad().center;
    const bl::Vector3 plaza = CityLayout::blockCentre(4, 3);
    const bl::Vector3 stacks[] = {helipad + Vector3{18, 0, -14}, helipad + Vector3{-18, 0, 14},
                                  plaza + Vector3{30, 0, 20}, plaza + Vector3{30, 0, -25}};
    int n = 0;
    for (const Vector3& at : stacks) {
        for (int level = 0; level < 2; ++level) {
            for (int i = 0; i < 3 - level; ++i) {
                // The upper row sits square on the lower one's first two crates.
                const float x = (static_cast<float>(i) - 1) * StreetProps::kCrateSize * 1.05f;
                // The rows start with their centres 6 and 9 m up, so the 1.4 m crates do not
                // overlap before they are set down. Along a row the step is 1.47 m, which leaves a
                // 7 cm gap.
                GameObject& crate = child(root, "Crate" + std::to_string(++n),
                                          at + Vector3{x, 6 + 3.0f * static_cast<float>(level), 0});
                crate.setTag("Collapsable");
                auto& body = crate.addComponent<bl::Rigidbody>();
                body.setMass(2);  // empty: a missile's blast sends it tumbling
                // A kinematic body does not answer to gravity or pushes, so the stack holds its
                // shape until something makes the crate dynamic.
                body.setIsKinematic(true);
                crate.addComponent<bl::BoxCollider>().setSize(Vector3::one() *
                                                              StreetProps::kCrateSize);
                if (drawn) {
                    auto& r = crate.addComponent<bl::MeshRenderer>();
                    r.size = Vector3::one() * StreetProps::kCrateSize;
                    r.material().setColor(level == 0 ? Color::hex(0x9c6b3c) : Color::hex(0x7d8c3a));
                }
                auto& ground = crate.addComponent<game::MoveToGround>();
                // Half an edge, 0.7 m, is the distance from the crate's middle, where its origin
                // is, to its underside.
                ground.Ofset = {0, StreetProps::kCrateSize * 0.5f, 0};
                // Each after the crates below it, which start first.
                ground.setDownOnStart = true;
                crate.addComponent<game::Nl_DragObject>();
            }
        }
    }
}

}  // namespace

// Filled on the first call and kept for the whole run, so the span stays valid. Each row sets
// exactly one flag, and each avenue gets one pick-up of each kind. Heights are zero here because
// the builder adds the lift.
std::span<const PickupSpot> StreetProps::pickups() {
    const float r1 = CityLayout::roadCentre(1) + kLane, r3 = CityLayout::roadCentre(3) + kLane,
                r5 = CityLayout::roadCentre(5) + kLane;
    static const PickupSpot spots[] = {
        {{r3, 0, -60}, true, false, false},  {{r3, 0, 80}, false, true, false},
        {{r3, 0, 300}, false, false, true},  {{r1, 0, -300}, false, true, false},
        {{r1, 0, -150}, false, false, true}, {{r1, 0, 150}, true, false, false},
        {{r5, 0, -300}, false, false, true}, {{r5, 0, -150}, true, false, false},
        {{r5, 0, -60}, false, true, false},
    };
    return spots;
}

Vector3 StreetProps::carParkCentre() {
    const Vector3 c = CityLayout::blockCentre(1, 0);
    return {c.x, CityLayout::kPavementHeight, c.z};
}

// The pick-ups share one root, so switching that single object shows or hides them all.
void buildStreetProps(GameplayBuild& b, bool drawn) {
    GameObject& pickups = b.world.createObject("RoadsidePickups");
    const auto spots = StreetProps::pickups();
    for (std::size_t i = 0; i < spots.size(); ++i)
        pickup(pickups, spots[i], static_cast<int>(i), drawn);
    // Shown while the player drives, off a mission.
    pickups.setActive(false);
    b.game.Collectable = &pickups;
    carPark(b, drawn);
    cargo(b, drawn);
}

}  // namespace content
