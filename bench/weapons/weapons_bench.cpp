// One frame of a sea fight as the boat's weapons play it: 20 enemy gunboats gliding between
// their points, turning toward the player's boat and firing missiles at it, while 50 of the
// player's bullets and missiles are in flight among them (each one that ends is fired again, as
// a gun held down does). The frame includes the physics of everything that flies.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/gameplay/weapon_templates.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/bullet_script.h"
#include "game/vehicles/enemy_ai.h"
#include "game/vehicles/missile_script.h"

namespace {

using game::BulletScript;
using game::EnemyAI;
using game::GameController;
using game::MissileScript;
using game::VehicleMode;
using game::WeaponSet;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEnemies = 20;
constexpr int kProjectiles = 50;
constexpr float kRing = 120;  // metres from the player's boat to the enemies

using bl::GameObject;
using bl::Quaternion;
using bl::Vector3;

GameObject& box(bl::World& world, const char* name, const char* tag, Vector3 at, Vector3 size,
                GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name, parent ? &parent->transform() : nullptr);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<bl::BoxCollider>().setSize(size);
    return o;
}

class SeaFight {
  public:
    SeaFight() {
        engine_->log().setEchoLevel(bl::LogLevel::Error);
        bl::World& world = engine_->world();
        box(world, "Sea", "Ground", {0, -0.5f, 0}, {2000, 1, 2000});
        GameObject& player = box(world, "PlayerBoat", "Boat", {0, 1, 0}, {3, 2, 8});
        player.addComponent<bl::Rigidbody>().setIsKinematic(true);
        auto& game = world.createObject("GameController").addComponent<GameController>();
        game.mode = VehicleMode::Boat;
        game.MyActiveBoat = &player;
        player_ = &player;

        const content::WeaponTemplates shots = content::weaponTemplates(WeaponSet::Boat);
        shots_ = shots;
        for (int i = 0; i < kEnemies; ++i) {
            const float a = 2 * 3.14159265f * static_cast<float>(i) / kEnemies;
            const Vector3 at{kRing * std::cos(a), 1, kRing * std::sin(a)};
            GameObject& unit = box(world, "EnemyGunboat", "Enemy", at, {3.2f, 2.2f, 9});
            unit.addComponent<bl::Rigidbody>().setIsKinematic(true);
            GameObject& muzzle = world.createObject("Firing_Point", &unit.transform());
            muzzle.transform().setLocalPosition({0, 2, 5});
            auto& ai = unit.addComponent<EnemyAI>();
            ai.set = WeaponSet::Boat;
            ai.EnemyMissile = shots.enemyMissile;
            ai.Firing_Point = &muzzle;
            ai.Firing_Interval = 5;
            ai.Range = 200;
            ai.Health = 1 << 30;  // the fight goes on however often it is hit
            for (float side : {-20.0f, 20.0f}) {
                GameObject& point = world.createObject("PatrolPoint");
                point.transform().setPosition(at + Vector3{side, 0, -side});
                ai.PatrollingPoints.emplace_back(&point);
            }
        }
        for (int i = 0; i < 120; ++i)
            step();
    }

    // One frame, with the shots that ended fired again.
    void step() {
        engine_->step(kFrame);
        std::erase_if(flying_, [](const bl::Ref<GameObject>& o) { return !o; });
        while (static_cast<int>(flying_.size()) < kProjectiles)
            fire();
    }
    bl::Engine& engine() { return *engine_; }

  private:
    void fire() {
        // Every fifth shot a missile, the rest bullets, spread over the ring.
        const bool missile = next_ % 5 == 0;
        const float a = 2 * 3.14159265f * static_cast<float>(next_ % 37) / 37.0f;
        ++next_;
        const Vector3 way{std::cos(a), 0.02f, std::sin(a)};
        const Vector3 from = player_->transform().position() + Vector3{0, 2, 0} + way * 3;
        GameObject& shot = (missile ? shots_.missile : shots_.bullet)
                               .instantiate(engine_->world(), from, Quaternion::lookRotation(way));
        if (auto* body = shot.getComponent<bl::Rigidbody>()) {
            body->setVelocity(way * (missile ? 70.0f : 80.0f));
        }
        flying_.emplace_back(&shot);
    }

    std::unique_ptr<bl::Engine> engine_ = std::make_unique<bl::Engine>();
    GameObject* player_ = nullptr;
    content::WeaponTemplates shots_;
    std::vector<bl::Ref<GameObject>> flying_;
    int next_ = 0;
};

void weapons(benchmark::State& state) {
    SeaFight fight;
    for (auto _ : state)
        fight.step();
    bl::World& world = fight.engine().world();
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["missiles"] =
        static_cast<double>(world.findObjectsOfType<MissileScript>().size());
    state.counters["bullets"] = static_cast<double>(world.findObjectsOfType<BulletScript>().size());
}

}  // namespace

BENCHMARK(weapons)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
