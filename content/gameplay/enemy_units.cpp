/*
 * Assembles the armed enemies of the air and sea missions and the pick-ups for the helicopter and
 * the boats from primitive parts, colliders and scripts. A unit is a kinematic root with one
 * enabled box, under which sit a hull, a launcher with its tube and muzzle, and a marker overhead;
 * its AI is then given references to these parts. The weapon set decides how a unit moves, what
 * extras it gets and, for the units and pick-ups placed here, which radar shows them. Both radars
 * therefore have to be in the build before the placement runs.
 */
#include "content/gameplay/enemy_units.h"

#include <string>

#include "content/audio/sound_bank.h"
#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/weapon_templates.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/collactable_script.h"
#include "game/vehicles/enemy_ai.h"
#include "game/vehicles/radar_item.h"
#include "game/vehicles/radar_system.h"

namespace content {

using game::CollactableScript;
using game::EnemyAI;
using game::GameController;
using game::RadarItem;
using game::WeaponSet;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

// `local` is relative to `parent`, and the mesh and the box share one size, so the collider fits
// what is drawn. The kinematic body keeps physics from moving the part away from its parent.
GameObject& part(GameObject& parent, const char* name, Vector3 local, Vector3 size, Color colour,
                 const char* model = "") {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.setTag("Enemy");
    o.transform().setLocalPosition(local);
    auto& look = o.addComponent<bl::MeshRenderer>();
    look.model = model;
    look.size = size;
    look.material().setColor(colour);
    // A loose part once the unit breaks up; until then it rides along.
    auto& body = o.addComponent<bl::Rigidbody>();
    body.setMass(80);
    body.setIsKinematic(true);
    auto& shape = o.addComponent<bl::BoxCollider>();
    shape.setSize(size);
    // Off while the unit is whole, which leaves the root's box as the one solid shape. On land
    // units the AI gets these boxes in its `colliders` list.
    shape.setEnabled(false);
    return o;
}

// There is no default case, so a compiler with switch warnings on can point out a look added
// without a name. The last return covers values outside the enum.
const char* nameOf(EnemyLook look) {
    switch (look) {
        case EnemyLook::Truck:
            return "EnemyTruck";
        case EnemyLook::Tank:
            return "EnemyTank";
        case EnemyLook::Gunboat:
            return "EnemyGunboat";
        case EnemyLook::PatrolBoat:
            return "EnemyPatrolBoat";
    }
    return "Enemy";
}

}  // namespace

GameObject& buildEnemyUnit(bl::World& world, GameObject& parent, const EnemyUnitKind& u, int index,
                           const bl::Ref<game::RadarSystem>& radar) {
    // The weapon set, not the look, separates land from sea, so callers have to pair them: a Boat
    // unit left at the default Truck look would put a truck hull in a boat's box.
    const bool sea = u.set == WeaponSet::Boat;
    const WeaponTemplates shots = weaponTemplates(u.set);
    GameObject& unit = world.createObject(std::string(nameOf(u.look)) + std::to_string(index + 1),
                                          &parent.transform());
    unit.setTag("Enemy");
    unit.transform().setPositionAndRotation(u.at, bl::Quaternion::euler(0, u.heading, 0));
    auto& body = unit.addComponent<bl::Rigidbody>();
    body.setIsKinematic(true);
    auto& main = unit.addComponent<bl::BoxCollider>();
    const Vector3 size = sea ? Vector3{3.2f, 2.2f, 9} : Vector3{3, 2.6f, 6.5f};
    main.setSize(size);
    // Raised by half its height so the box stands on the unit's origin: 2.6 high on land puts the
    // centre at 1.3 and the underside at 0. That lets `u.at` be a point on the ground or the
    // water.
    main.setCenter({0, size.y * 0.5f, 0});

    switch (u.look) {
        case EnemyLook::Truck:
            part(unit, "Hull", {0, 1, 0}, {3, 2, 6.5f}, Color::hex(0x4b5320), bl::models::truck);
            break;
        case EnemyLook::Tank:
            part(unit, "Hull", {0, 1, 0}, {3, 2, 6.5f}, Color::hex(0x3d4530), bl::models::tank);
            break;
        case EnemyLook::Gunboat:
            part(unit, "Hull", {0, 0.7f, 0}, {3.2f, 1.4f, 9}, Color::hex(0x4a2b2b),
                 bl::models::boat);
            break;
        case EnemyLook::PatrolBoat:
            part(unit, "Hull", {0, 0.7f, 0}, {3.2f, 1.4f, 9}, Color::hex(0x2b2b2b),
                 bl::models::boat);
            break;
    }
    // Sits just clear of the hull. On land the underside is at 2.4 - 0.35 = 2.05 over a hull top
    // of 2; on boats it is at 1.55 over 1.4. Boats carry it ahead of the middle, land units behind
    // it.
    GameObject& turret = part(unit, "MissileLauncher", {0, sea ? 1.9f : 2.4f, sea ? 1.5f : -0.8f},
                              {1.6f, 0.7f, 1.8f}, Color::hex(0x2f3326));
    GameObject& tube =
        part(turret, "Tube", {0, 0.3f, 1.2f}, {0.5f, 0.5f, 1.8f}, Color::hex(0x1c1f18));
    // A child of the tube, which is a child of the launcher, so the firing point follows when the
    // launcher turns. The tube reaches 0.9 ahead of its centre, so this point lies 1.1 beyond the
    // mouth.
    GameObject& muzzle = world.createObject("Firing_Point", &tube.transform());
    muzzle.transform().setLocalPosition({0, 0, 2});

    GameObject& pointer = world.createObject("SpritePointer", &unit.transform());
    // Floats 3 above the top of the main box: 5.6 on land and 5.2 at sea.
    pointer.transform().setLocalPosition({0, size.y + 3, 0});
    auto& arrow = pointer.addComponent<bl::MeshRenderer>();
    arrow.shape = bl::Shape::Sphere;
    arrow.size = {1.2f, 1.2f, 1.2f};
    arrow.castShadows = false;
    arrow.material().setColor(Color::hex(0xff2020));
    arrow.material().setColor("_EmissionColor", Color::hex(0xff2020));

    auto& ai = unit.addComponent<EnemyAI>();
    ai.set = u.set;
    ai.EnemyMissile = shots.enemyMissile;
    ai.Firing_Point = &muzzle;
    ai.MissileLauncher = &turret;
    ai.SpritePointer = &pointer;
    ai.MainCollider = &main;
    ai.Health = u.health;
    ai.Firing_Interval = u.firingInterval;
    ai.Range = 200;
    ai.Accuracy = 5;
    ai.radar = radar;
    if (!sea) {
        // Runs after the parts are built so that it finds the hull, launcher and tube boxes. The
        // main box is left out because the AI holds it separately in MainCollider.
        for (bl::Collider* c : unit.getComponentsInChildren<bl::Collider>(true)) {
            if (c != &main) ai.colliders.emplace_back(c);
        }
        auto& agent = unit.addComponent<bl::NavMeshAgent>();
        agent.speed = 3;
        agent.stoppingDistance = 2;
        ai.agent = &agent;
    } else {
        // Boats get no nav mesh agent and leave the AI's `colliders` list empty; they have a smoke
        // emitter towards the stern instead.
        GameObject& smoke = world.createObject("Smoke", &unit.transform());
        smoke.transform().setLocalPosition({0, 2.4f, -3});
        auto& puff = smoke.addComponent<bl::ParticleSystem>();
        puff.effect = bl::ParticleEffect::Smoke;
        puff.size = 0.8f;
        ai.particle = &puff;
    }
    // The points hang under `parent`, not under the unit, so they stay put while it drives.
    // Offsets follow the world axes and ignore the heading: the first truck faces 90 degrees, yet
    // its points lie 30 either side of the plaza along x.
    for (std::size_t i = 0; i < u.patrol.size(); ++i) {
        GameObject& point =
            world.createObject("PatrolPoint" + std::to_string(i + 1), &parent.transform());
        point.transform().setPosition(u.at + u.patrol[i]);
        ai.PatrollingPoints.emplace_back(&point);
    }
    // A unit without points does not patrol and holds its ground.
    ai.isPatrolling = !u.patrol.empty();
    auto& blip = unit.addComponent<RadarItem>();
    blip.TargetType = RadarItem::Type::Enemy;
    blip.radar = ai.radar;
    return unit;
}

namespace {

// The name and colour tables are read by the numeric value of `type`, so their order has to follow
// the enum's: fuel, bullets, missiles. A further type would read past their end.
void buildPickup(GameplayBuild& b, GameObject& parent, WeaponSet set, CollactableScript::Type type,
                 Vector3 at) {
    static const char* names[] = {"FuelPickup", "BulletsPickup", "MissilesPickup"};
    static const Color colours[] = {Color::hex(0x3be070), Color::hex(0xffd24a),
                                    Color::hex(0xff5a3c)};
    const int kind = static_cast<int>(type);
    GameObject& pickup = b.world.createObject(names[kind], &parent.transform());
    pickup.transform().setPosition(at);
    // A trigger does not block the vehicle, and a radius of 4 around a box 1.8 wide means a near
    // pass counts as a touch.
    auto& zone = pickup.addComponent<bl::SphereCollider>();
    zone.setRadius(4);
    zone.setIsTrigger(true);
    auto& look = pickup.addComponent<bl::MeshRenderer>();
    look.shape = bl::Shape::Box;
    look.size = {1.8f, 1.8f, 1.8f};
    look.material().setColor(colours[kind]);
    look.material().setColor("_EmissionColor", colours[kind]);
    auto& script = pickup.addComponent<CollactableScript>();
    script.set = set;
    script.collactableType = type;
    script.Amount = type == CollactableScript::Type::Gasoline         ? 40
                    : type == CollactableScript::Type::AmmoMachinegun ? 120
                                                                      : 10;
    script.audioClip = SoundBank::coin();
    auto& blip = pickup.addComponent<RadarItem>();
    // Bullets and missiles share one kind of radar mark; fuel has its own.
    blip.TargetType = type == CollactableScript::Type::Gasoline ? RadarItem::Type::Collactable_Gas
                                                                : RadarItem::Type::Collactable_Ammo;
    blip.radar = set == WeaponSet::Boat ? b.boatRadar : b.heliRadar;
}

}  // namespace

void buildEnemyUnits(GameplayBuild& b) {
    GameController& game = b.game;
    GameObject& enemies = b.world.createObject("EnemyUnits");
    const float ground = CityLayout::kPavementHeight;
    const Vector3 plaza = CityLayout::blockCentre(4, 3);
    const Vector3 lo = CityLayout::harbourMin(), hi = CityLayout::harbourMax();
    const float sea = CityLayout::kWaterLevel;
    // The middle of the harbour at water level. Boat offsets below keep y at 0 so the hulls sit on
    // the surface, while the pick-ups add 1.5 to float above it.
    const Vector3 harbour{(lo.x + hi.x) * 0.5f, sea, (lo.z + hi.z) * 0.5f};
    using Look = EnemyLook;
    // Fields left out take the struct's defaults: truck look, 100 health, 5 seconds between
    // missiles. An empty patrol list makes a standing guard.
    const std::vector<EnemyUnitKind> units = {
        {WeaponSet::Helicopter, {plaza.x, ground, plaza.z}, 90, {{-30, 0, 0}, {30, 0, 0}}},
        {WeaponSet::Helicopter,
         CityLayout::blockCentre(4, 1) + Vector3{0, ground, 0},
         0,
         {{0, 0, -25}, {0, 0, 25}}},
        {WeaponSet::Helicopter, CityLayout::blockCentre(2, 2) + Vector3{0, ground, 0}, 45, {}},
        {WeaponSet::Helicopter,
         CityLayout::blockCentre(2, 5) + Vector3{0, ground, 0},
         180,
         {{-25, 0, -25}, {25, 0, 25}}},
        {WeaponSet::Boat,
         harbour + Vector3{15, 0, 40},
         180,
         {{0, 0, -60}, {0, 0, 20}},
         Look::Gunboat},
        {WeaponSet::Boat,
         harbour + Vector3{25, 0, -60},
         0,
         {{-20, 0, 40}, {20, 0, 0}},
         Look::Gunboat},
        {WeaponSet::Boat, harbour + Vector3{30, 0, 100}, 270, {}, Look::Gunboat},
    };
    // The index runs on across both kinds, so after four trucks the first gunboat is named
    // EnemyGunboat5.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const EnemyUnitKind& u = units[i];
        buildEnemyUnit(b.world, enemies, u, static_cast<int>(i),
                       u.set == WeaponSet::Boat ? b.boatRadar : b.heliRadar);
    }

    // Pick-ups hang in the air above the helicopter's routes and float by the boats' berths.
    using Type = CollactableScript::Type;
    GameObject& heliPickups = b.world.createObject("HeliCollectables");
    const Vector3 pad = CityLayout::helipad().center;
    buildPickup(b, heliPickups, WeaponSet::Helicopter, Type::Gasoline, pad + Vector3{0, 40, 80});
    buildPickup(b, heliPickups, WeaponSet::Helicopter, Type::AmmoMachinegun,
                pad + Vector3{60, 35, 140});
    buildPickup(b, heliPickups, WeaponSet::Helicopter, Type::AmmoMissile,
                plaza + Vector3{0, 35, -40});
    // Hidden once filled, and handed to the game controller as one group, so a single switch
    // covers its three pick-ups. The boats' group below works the same way.
    heliPickups.setActive(false);
    game.HeliCollectables = &heliPickups;

    GameObject& boatPickups = b.world.createObject("BoatsCollectablel");
    buildPickup(b, boatPickups, WeaponSet::Boat, Type::Gasoline, harbour + Vector3{-10, 1.5f, 0});
    buildPickup(b, boatPickups, WeaponSet::Boat, Type::AmmoMachinegun,
                harbour + Vector3{-5, 1.5f, 60});
    buildPickup(b, boatPickups, WeaponSet::Boat, Type::AmmoMissile,
                harbour + Vector3{-5, 1.5f, -60});
    boatPickups.setActive(false);
    game.BoatsCollectablel = &boatPickups;
}

}  // namespace content
