#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/weapon_templates.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/heli_chase_car.h"
#include "game/vehicles/boat_controller.h"
#include "game/vehicles/enemy_ai.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/helicopter_system_manager.h"
#include "game/vehicles/missile_script.h"
#include "game/vehicles/radar_item.h"
#include "game/vehicles/radar_system.h"
#include "tests/support/headless_game.h"

namespace bl::test {

using game::EnemyAI;
using game::GameController;
using game::HelicopterController;
using game::HelicopterSystemManager;
using game::MissileScript;
using game::RadarItem;
using game::RadarSystem;
using game::VehicleMode;
using game::WeaponSet;
namespace {

// A bare stretch of ground with the player's helicopter (or boat) standing by, the enemies a
// case places, and the real projectiles of either weapon set.
class Arena {
  public:
    // Without `ground` nothing is below: a case brings what its missile is to meet.
    explicit Arena(WeaponSet set, bool boarded = true, bool ground = true) : set_(set) {
        World& w = game.world();
        if (ground) box("Ground", "Ground", {0, -0.5f, 0}, {600, 1, 600});
        auto& gc = w.createObject("GameController").addComponent<GameController>();
        GameObject& player =
            box("Player", set == WeaponSet::Boat ? "Boat" : "Helicopter", {0, 40, -120}, {3, 2, 8});
        player.addComponent<Rigidbody>().setIsKinematic(true);
        if (set == WeaponSet::Boat) {
            gc.MyActiveBoat = &player;
            gc.mode = boarded ? VehicleMode::Boat : VehicleMode::OnFoot;
        } else {
            player.addComponent<HelicopterController>();
            gc.mode = boarded ? VehicleMode::Helicopter : VehicleMode::OnFoot;
        }
        player_ = &player;
        shots_ = content::weaponTemplates(set);
    }

    GameObject& box(const char* name, const char* tag, Vector3 at, Vector3 size) {
        GameObject& o = game.world().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // A small enemy unit standing still (a sphere, so "within the blast" is its centre's
    // distance, give or take its 0.3-m radius), facing north.
    EnemyAI& enemy(Vector3 at, int health = 100) {
        GameObject& o = game.world().createObject("Enemy");
        o.setTag("Enemy");
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>().setRadius(0.3f);
        o.addComponent<Rigidbody>().setIsKinematic(true);
        GameObject& turret = game.world().createObject("MissileLauncher", &o.transform());
        GameObject& muzzle = game.world().createObject("Firing_Point", &turret.transform());
        muzzle.transform().setLocalPosition({0, 1, 2});
        auto& ai = o.addComponent<EnemyAI>();
        ai.set = set_;
        ai.Health = health;
        ai.MissileLauncher = &turret;
        ai.Firing_Point = &muzzle;
        ai.EnemyMissile = shots_.enemyMissile;
        return ai;
    }
    // The player's missile, `height` metres over `at`, flying straight down at 10 m/s (the
    // boat's then home at their own speed).
    GameObject& missileDown(Vector3 at, float height) {
        const Quaternion down = Quaternion::lookRotation(Vector3::down(), Vector3::forward());
        GameObject& m = shots_.missile.instantiate(game.world(), at + Vector3{0, height, 0}, down);
        m.getComponent<Rigidbody>()->setVelocity(Vector3::down() * 10);
        return m;
    }
    // An enemy's missile, `height` metres over the player's vehicle, falling onto it at 10 m/s.
    GameObject& enemyMissileOntoPlayer(float height) {
        const Quaternion down = Quaternion::lookRotation(Vector3::down(), Vector3::forward());
        GameObject& m = shots_.enemyMissile.instantiate(
            game.world(), player_->transform().position() + Vector3{0, height, 0}, down);
        m.getComponent<Rigidbody>()->setVelocity(Vector3::down() * 10);
        return m;
    }
    int enemyMissiles() {
        int n = 0;
        for (MissileScript* m : game.world().findObjectsOfType<MissileScript>())
            n += m->isEnemyMissile ? 1 : 0;
        return n;
    }
    GameObject& player() { return *player_; }

    HeadlessGame game;

  private:
    WeaponSet set_;
    GameObject* player_ = nullptr;
    content::WeaponTemplates shots_;
};

// A player missile hits something at the middle of a line of enemies and crates: who is hurt,
// what is knocked loose, and for how long the loose crates stay.
struct Blast {
    const char* name;
    WeaponSet set;
    const char* hitTag;  // what the missile meets ("Enemy": the unit at the middle itself)
    std::vector<float> hurtAt, unhurtAt;   // enemies' distances from the hit
    std::vector<float> thrownAt, stillAt;  // crates' distances from the hit
    bool flownOn;                          // the missile did not burst and is still about
};

void PrintTo(const Blast& c, std::ostream* os) {
    *os << c.name;
}

class MissileBlast : public ::testing::TestWithParam<Blast> {};

TEST_P(MissileBlast, HurtsTheEnemiesWithinItsRadiusAndThrowsLooseCratesOnlyFromTheHelicopter) {
    const Blast& c = GetParam();
    Arena arena(c.set, false, false);  // nobody fires back, and only the target is below
    const Vector3 hit{0, 0, 0};
    std::vector<std::pair<EnemyAI*, bool>> enemies;
    auto along = [&](float d) { return hit + Vector3{d, 0.8f, 0}; };
    for (float d : c.hurtAt) {
        if (d > 0) enemies.push_back({&arena.enemy(along(d)), true});
    }
    for (float d : c.unhurtAt)
        enemies.push_back({&arena.enemy(along(-d)), false});
    // What the missile meets: thick enough that no step of its flight passes through it.
    const std::string target = c.hitTag;
    if (target == "Enemy") {
        EnemyAI& middle = arena.enemy(hit + Vector3{0, -1.6f, 0});
        middle.gameObject().addComponent<BoxCollider>().setSize({4, 4, 4});
        enemies.push_back({&middle, !c.hurtAt.empty()});
    } else {
        GameObject& slab = arena.box("Slab", c.hitTag, hit + Vector3{0, -1.6f, 0}, {4, 4, 4});
        if (target == "Collapsable") {
            auto& body = slab.addComponent<Rigidbody>();
            body.setIsKinematic(true);
            body.setMass(2);
        }
    }
    std::vector<std::pair<Ref<GameObject>, bool>> crates;
    auto crate = [&](float d, bool thrown) {
        GameObject& o =
            arena.box("Crate", "Collapsable", hit + Vector3{0, 0.7f, d}, {1.4f, 1.4f, 1.4f});
        auto& body = o.addComponent<Rigidbody>();
        body.setIsKinematic(true);
        body.setMass(2);
        crates.push_back({Ref<GameObject>(&o), thrown});
    };
    for (float d : c.thrownAt)
        crate(d, true);
    for (float d : c.stillAt)
        crate(d, false);
    arena.game.step(2);

    Ref<GameObject> missile(&arena.missileDown(hit, 4));
    arena.game.step(30);
    EXPECT_EQ(static_cast<bool>(missile), c.flownOn);
    for (const auto& [e, hurt] : enemies) {
        SCOPED_TRACE(e->transform().position().x);
        EXPECT_EQ(e->Health, hurt ? 75 : 100);
    }
    for (const auto& [o, thrown] : crates) {
        SCOPED_TRACE(o->transform().position().z);
        auto* body = o->getComponent<Rigidbody>();
        EXPECT_EQ(!body->isKinematic(), thrown);
        if (thrown) {
            EXPECT_GT(body->velocity().magnitude(), 0.5f) << "on the move";
        }
    }
    // Knocked loose, a crate lies about for ten seconds and is gone.
    arena.game.runFor(9.6);
    for (const auto& [o, thrown] : crates)
        EXPECT_TRUE(static_cast<bool>(o));
    arena.game.runFor(0.4);
    for (const auto& [o, thrown] : crates)
        EXPECT_EQ(static_cast<bool>(o), !thrown);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, MissileBlast,
    ::testing::Values(
        Blast{"HelicopterOnTheGround",
              WeaponSet::Helicopter,
              "Ground",
              {3, 9, 14.4f},
              {15.6f, 30},
              {},
              {8, 12},
              false},
        Blast{"HelicopterOnAnEnemy",
              WeaponSet::Helicopter,
              "Enemy",
              {0, 3, 14.4f},
              {15.6f},
              {},
              {8},
              false},
        Blast{"HelicopterOnABuilding",
              WeaponSet::Helicopter,
              "Buildings",
              {3, 14.4f},
              {15.6f},
              {},
              {},
              false},
        Blast{"HelicopterOnACrate",
              WeaponSet::Helicopter,
              "Collapsable",
              {},
              {3, 9},
              {8, 9.2f},
              {11},
              false},
        Blast{"BoatOnTheGround", WeaponSet::Boat, "Ground", {3, 4.4f}, {5.6f, 14}, {}, {8}, false},
        Blast{"BoatOnAnEnemy", WeaponSet::Boat, "Enemy", {0, 4.4f}, {5.6f, 9}, {}, {}, false},
        Blast{"BoatOnABuildingFliesOn", WeaponSet::Boat, "Buildings", {}, {3}, {}, {}, true},
        Blast{"BoatOnACrateFliesOn", WeaponSet::Boat, "Collapsable", {}, {3}, {}, {8}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What a homing missile turns toward, seen from a helicopter's missile fired level at it.
struct Homing {
    const char* name;
    int kind;  // 0 a unit standing, 1 a unit wrecked, 2 the chase car, 3 the chase car blown up,
               // 4 an untagged box
    bool homes;
};

void PrintTo(const Homing& c, std::ostream* os) {
    *os << c.name;
}

class HomingOn : public ::testing::TestWithParam<Homing> {};

TEST_P(HomingOn, TurnsOnlyTowardALiveTarget) {
    const Homing& c = GetParam();
    Arena arena(WeaponSet::Helicopter, false);
    World& w = arena.game.world();
    auto& manager = w.createObject("HelicopterSystem").addComponent<HelicopterSystemManager>();
    manager.MissilesAutoAim = true;
    // Forty metres ahead and twenty to the right of the missile's line: 27 degrees off it.
    const Vector3 at{20, 10, 40};
    switch (c.kind) {
        case 0:
            arena.enemy(at);
            break;
        case 1: {
            EnemyAI& e = arena.enemy(at);
            GameObject& part = w.createObject("Hull", &e.transform());
            part.setTag("Enemy");
            part.addComponent<BoxCollider>().setSize({2, 1, 2});
            part.addComponent<Rigidbody>().setIsKinematic(true);
            arena.game.step(1);
            e.GetDamage(100);  // its hull flies loose, still an "Enemy" for a while
            break;
        }
        case 2:
        case 3: {
            GameObject& car = arena.box("FleeingCar", "Enemy", at, {2, 1.5f, 4.5f});
            car.addComponent<Rigidbody>().setIsKinematic(true);
            auto& target = car.addComponent<game::HeliChaseCar>();
            if (c.kind == 3) {
                arena.game.step(1);
                target.hit(200);
            }
            break;
        }
        default:
            arena.box("Sign", "Untagged", at, {2, 2, 2});
    }
    arena.game.step(2);
    GameObject& m = content::weaponTemplates(WeaponSet::Helicopter)
                        .missile.instantiate(w, {0, 10, 0}, Quaternion::identity());
    Ref<GameObject> missile(&m);
    arena.game.step(10);
    ASSERT_TRUE(missile);
    const float sideways = missile->getComponent<Rigidbody>()->velocity().x;
    if (c.homes) {
        EXPECT_GT(sideways, 10) << "turning right toward it";
    } else {
        EXPECT_NEAR(sideways, 0, 0.01f) << "straight on";
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, HomingOn,
                         ::testing::Values(Homing{"AUnitStanding", 0, true},
                                           Homing{"AWrecksLooseParts", 1, false},
                                           Homing{"TheChaseCar", 2, true},
                                           Homing{"TheChaseCarBlownUp", 3, false},
                                           Homing{"AnUntaggedBox", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An enemy turns toward the player's vehicle and fires only while it is within range, and
// only at a vehicle being used.
struct Engage {
    const char* name;
    WeaponSet set;
    float distance;  // metres from the player's vehicle
    bool boarded;
    bool turns;
};

void PrintTo(const Engage& c, std::ostream* os) {
    *os << c.name;
}

class EnemyEngages : public ::testing::TestWithParam<Engage> {};

TEST_P(EnemyEngages, TurnsAndFiresWithinRangeOnly) {
    const Engage& c = GetParam();
    Arena arena(c.set, c.boarded);
    const Vector3 player = arena.player().transform().position();
    // West of the player, facing north: the player is off its right hand.
    EnemyAI& e = arena.enemy(player + Vector3{-c.distance, -player.y, 0});
    e.Firing_Interval = 5;
    const Transform& turning =
        c.set == WeaponSet::Boat ? e.transform() : e.MissileLauncher->transform();
    const Transform& fixed =
        c.set == WeaponSet::Boat ? *e.MissileLauncher->transform().parent() : e.transform();
    arena.game.step(1);
    arena.game.runFor(4.9);
    const float yaw = turning.eulerAngles().y;
    if (c.turns) {
        EXPECT_NEAR(yaw, 90, 2) << "facing east, at the player";
    } else {
        EXPECT_NEAR(yaw, 0, 0.01f);
    }
    EXPECT_NEAR(fixed.eulerAngles().y, c.set == WeaponSet::Boat ? yaw : 0, 0.01f)
        << "a land unit turns its turret, a sea unit turns whole";
    EXPECT_EQ(arena.enemyMissiles(), 0) << "not before its first five seconds";
    arena.game.runFor(0.2);
    EXPECT_EQ(arena.enemyMissiles(), c.turns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, EnemyEngages,
    ::testing::Values(Engage{"TankWithinRange", WeaponSet::Helicopter, 195, true, true},
                      Engage{"TankOutOfRange", WeaponSet::Helicopter, 205, true, false},
                      Engage{"TankAndAHelicopterNobodyFlies", WeaponSet::Helicopter, 100, false,
                             false},
                      Engage{"GunboatWithinRange", WeaponSet::Boat, 195, true, true},
                      Engage{"GunboatOutOfRange", WeaponSet::Boat, 205, true, false},
                      Engage{"GunboatAndAMooredBoat", WeaponSet::Boat, 100, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An enemy's missile that reaches the player's vehicle takes its damage off the vehicle's health
// and is gone.
class EnemyMissileHits : public ::testing::TestWithParam<WeaponSet> {};

TEST_P(EnemyMissileHits, TakeItsDamageOffTheVehicleBeingUsed) {
    Arena arena(GetParam());
    float* health = nullptr;
    if (GetParam() == WeaponSet::Boat) {
        health = &arena.player().addComponent<game::BoatController>().Health;
    } else {
        health = &arena.player().getComponent<HelicopterController>()->Health;
    }
    arena.game.step(1);
    MissileScript& missile = *arena.enemyMissileOntoPlayer(6).getComponent<MissileScript>();
    ASSERT_TRUE(missile.isEnemyMissile);
    const int damage = missile.DamagePower;
    arena.game.runFor(0.3);
    EXPECT_FLOAT_EQ(*health, 100) << "not before it arrives";
    arena.game.runFor(1.5);
    EXPECT_FLOAT_EQ(*health, 100.0f - static_cast<float>(damage));
    EXPECT_EQ(arena.enemyMissiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Weapons, EnemyMissileHits,
                         ::testing::Values(WeaponSet::Helicopter, WeaponSet::Boat),
                         [](const auto& info) {
                             return std::string(info.param == WeaponSet::Boat ? "Boat"
                                                                              : "Helicopter");
                         });

// The corner radar: a blip for each enemy within about a third of RadarDistance across the
// ground, placed as seen from above with the player's heading up.
struct Blip {
    const char* name;
    Vector3 offset;  // from the player (who faces north), metres
    bool shown;
    int right, up;  // the blip's side on the radar: -1, 0 or 1 (when shown)
};

void PrintTo(const Blip& c, std::ostream* os) {
    *os << c.name;
}

class RadarBlips : public ::testing::TestWithParam<Blip> {};

TEST_P(RadarBlips, ShowEnemiesInRangeWhereTheyAre) {
    const Blip& c = GetParam();
    Arena arena(WeaponSet::Helicopter, false);
    World& w = arena.game.world();
    GameObject& canvas = w.createObject("Radar");
    GameObject& r = w.createObject("RadarSystem", &canvas.transform());
    GameObject& background = w.createObject("Background", &r.transform());
    background.addComponent<RectTransform>().place({0, 0}, {0, 0}, {200, 200});
    auto& bg = background.addComponent<Image>();
    GameObject& root = w.createObject("Blips", &r.transform());
    auto& radar = r.addComponent<RadarSystem>();
    radar.RadarDistance = 250;  // blips out to about 80 m
    radar.Background = &bg;
    radar.Root = &root;
    radar.SetPlayer(arena.player());
    const Vector3 player = arena.player().transform().position();
    EnemyAI& e = arena.enemy({player.x + c.offset.x, 0, player.z + c.offset.z});
    e.gameObject().addComponent<RadarItem>().radar = &radar;
    arena.game.step(2);
    GameObject* blip = radar.blipOf(&e.gameObject());
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->activeSelf(), c.shown);
    if (c.shown) {
        const Vector2 at = blip->getComponent<RectTransform>()->position;
        auto side = [](float v) { return v > 5 ? 1 : v < -5 ? -1 : 0; };
        EXPECT_EQ(side(at.x), c.right);
        EXPECT_EQ(side(-at.y), c.up) << "canvas y grows downward";
        EXPECT_LE(std::fabs(at.x), 100.0f);
        EXPECT_LE(std::fabs(at.y), 100.0f);
    }
    // Destroyed, it leaves the radar.
    e.GetDamage(100);
    arena.game.step(1);
    EXPECT_FALSE(blip->activeSelf());
    EXPECT_EQ(radar.blipOf(&e.gameObject()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Weapons, RadarBlips,
                         ::testing::Values(Blip{"Ahead", {0, 0, 50}, true, 0, 1},
                                           Blip{"OffTheRight", {70, 0, 0}, true, 1, 0},
                                           Blip{"BehindToTheLeft", {-40, 0, -60}, true, -1, -1},
                                           Blip{"JustInside", {0, 0, 79}, true, 0, 1},
                                           Blip{"JustOutside", {0, 0, 82}, false, 0, 0},
                                           Blip{"FarAway", {150, 0, 150}, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
