#include "content/gameplay/mode_one_levels.h"

#include <string>

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/objectives/auto_boost.h"
#include "game/objectives/mega_ramp_gap.h"
#include "game/objectives/mode_one_level.h"
#include "game/objectives/race_level_comp.h"
#include "game/objectives/ramp_complete.h"
#include "game/objectives/score_manager.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/waypoint_container.h"

namespace content {

using game::GameController;
using game::Level_Data;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Quaternion;
using bl::Vector3;

constexpr float kLane = 3.5f;
constexpr float kRaceLength = 600;  // metres from the grid to the finish line
constexpr float kRacerSpeed = 105;  // km/h: a police car flat out beats it, one that dawdles not
constexpr int kDriftTarget = 1000;

float road(int k) {
    return CityLayout::roadCentre(k);
}

GameObject& child(GameObject& parent, const std::string& name, Vector3 local,
                  Quaternion rotation = Quaternion::identity()) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    o.transform().setLocalRotation(rotation);
    return o;
}

void draw(GameObject& o, Vector3 size, Color colour, const char* model = "") {
    auto& r = o.addComponent<bl::MeshRenderer>();
    r.model = model;
    r.size = size;
    r.material().setColor(colour);
    r.castShadows = false;
}

// A trigger box on the road, `size` across, standing on it.
template <class Script>
Script& volume(GameObject& parent, const char* name, Vector3 local, Vector3 size) {
    GameObject& o = child(parent, name, local);
    auto& box = o.addComponent<bl::BoxCollider>();
    box.setSize(size);
    box.setCenter({0, size.y * 0.5f, 0});
    box.setIsTrigger(true);
    return o.addComponent<Script>();
}

// A solid slab tilted about its own x axis, tagged as ground the cars drive on.
void slab(GameObject& parent, const char* name, Vector3 local, Vector3 size, float pitch,
          Color colour) {
    GameObject& o = child(parent, name, local, Quaternion::euler(pitch, 0, 0));
    o.setTag("Ground");
    o.addComponent<bl::BoxCollider>().setSize(size);
    draw(o, size, colour, bl::models::ramp);
}

// A level's root at a start point facing along `yaw`; everything else is placed in its frame
// (+z ahead, +x to the right).
GameObject& levelRoot(bl::World& world, const std::string& name, Vector3 start, float yaw) {
    GameObject& root = world.createObject(name);
    root.transform().setPositionAndRotation(start, Quaternion::euler(0, yaw, 0));
    return root;
}

Level_Data level(GameObject& root, const char* objective, int minutes) {
    Level_Data d;
    d.LevelObject = &root;
    d.SpawnPoint = &child(root, "SpawnPoint", {0, 0.3f, 0});
    d.Objectives = objective;
    d.isTimeBased = minutes > 0;
    d.Minutes = minutes;
    d.isRewardBase = true;
    d.coinReward = 400;
    return d;
}

void finishBanner(GameObject& track, float along) {
    for (int i = 0; i < 8; ++i) {
        GameObject& tile =
            child(track, "FinishLine", {-10.5f + 3 * static_cast<float>(i), 0.03f, along});
        draw(tile, {3, 0.02f, 2}, i % 2 ? Color::white() : Color::black());
    }
}

// A race straight ahead: the player on the grid's right, three computer drivers beside and
// behind, cones along the track, two boost pads and the finish line.
void buildRace(GameplayBuild& b, const char* name, Vector3 start, float yaw, int index) {
    GameObject& root = levelRoot(b.world, name, start, yaw);
    GameObject& track = child(root, "RacingTrack", {});
    for (float z = 20; z < kRaceLength; z += 40) {
        for (float x : {-9.0f, 9.0f}) {
            draw(child(track, "Cone", {x, 0.4f, z}), {0.45f, 0.8f, 0.45f}, Color::hex(0xff6a00),
                 bl::models::trafficCone);
        }
    }
    finishBanner(track, kRaceLength);
    auto& finish = volume<game::RaceLevelComp>(root, "FinishLine", {0, 0, kRaceLength}, {22, 4, 3});
    finish.RacingTrack = &track;
    finish.game = &b.game;
    for (float z : {150.0f, 380.0f}) {
        auto& pad = volume<game::AutoBoost>(track, "BoostPad", {0, 0, z}, {6, 1.5f, 5});
        draw(pad.gameObject(), {6, 0.05f, 5}, Color::hex(0x00e5ff));
    }

    GameObject& route = child(root, "RacingLine", {});
    auto& line = route.addComponent<bl::carphysics::WaypointContainer>();
    for (float z = 60; z <= kRaceLength + 80; z += 60) {
        line.waypoints.emplace_back(&child(route, "Waypoint", {-2 * kLane, 0, z}));
    }
    // The player has the right lane; the computer drivers line up in the left one.
    const Vector3 grid[] = {
        {-2 * kLane, 0.3f, 0}, {-2 * kLane, 0.3f, -10}, {-2 * kLane, 0.3f, -20}};
    const Color paint[] = {Color::hex(0xd32f2f), Color::hex(0xf9a825), Color::hex(0x2e7d32)};
    for (int i = 0; i < 3; ++i) {
        GameObject& racer = child(root, "Racer" + std::to_string(i + 1), grid[i]);
        bl::carphysics::CarSetup setup;
        setup.model = bl::models::car;
        setup.colour = paint[i];
        setup.fuelTank = false;
        bl::carphysics::assembleDrivableCar(racer, setup);
        racer.setTag("AI");
        auto& driver = racer.addComponent<bl::carphysics::CarAIDriver>();
        driver.waypointsContainer = &line;
        driver.maximumSpeed = kRacerSpeed - 5 * static_cast<float>(i);
        driver.loop = false;
        racer.getComponent<bl::carphysics::CarController>()->startEngine();
    }
    Level_Data d =
        level(root, index == 1 ? "RACE: CROSS THE LINE FIRST" : "RACE 2: BEAT ALL THREE", 3);
    root.setActive(false);
    b.game.levels.push_back(d);
}

void buildRamp(GameplayBuild& b, Vector3 start, float yaw) {
    GameObject& root = levelRoot(b.world, "RampLevel", start, yaw);
    // Up 2 m over 9 m, 120 m down the road; the landing zone hangs over the road beyond it, so
    // only a car that flies off the ramp meets it.
    slab(root, "Ramp", {0, 0.9f, 120}, {5, 0.3f, 9.3f}, -12.5f, Color::hex(0xf2b705));
    auto& land = volume<game::RampComplete>(root, "LandingZone", {0, 2.4f, 150}, {8, 6, 45});
    land.game = &b.game;
    draw(child(root, "LandingMark", {0, 0.03f, 150}), {8, 0.02f, 45}, {0.1f, 0.9f, 0.3f, 0.35f});
    root.setActive(false);
    b.game.levels.push_back(level(root, "RAMP: JUMP ONTO THE GREEN", 2));
}

void buildMegaRamp(GameplayBuild& b, Vector3 start, float yaw) {
    GameObject& root = levelRoot(b.world, "MegaRampLevel", start, yaw);
    // Built up from the road: a long climb to 9 m on pillars, a gap, and a landing ramp down.
    slab(root, "Climb", {0, 4.5f, 120}, {7, 0.4f, 42}, -12.4f, Color::hex(0xe53935));
    for (float z : {110.0f, 125.0f, 138.0f}) {
        const float h = (z - 100) * 0.22f;
        draw(child(root, "Pillar", {0, h * 0.5f, z}), {1, h, 1}, Color::hex(0x9e9e9e));
    }
    slab(root, "Landing", {0, 4.0f, 200}, {7, 0.4f, 40}, 11.5f, Color::hex(0xe53935));
    for (float z : {186.0f, 200.0f}) {
        const float h = 8 - (z - 180) * 0.2f;
        draw(child(root, "Pillar", {0, h * 0.5f, z}), {1, h, 1}, Color::hex(0x9e9e9e));
    }
    // The end on the road beyond the landing, high enough to meet a car that overshoots it.
    auto& end = volume<game::MegaRampLevelComp>(root, "EndZone", {0, 0, 240}, {14, 12, 8});
    // The road under the gap, kerb to kerb: a car that falls short lands in it.
    auto& gap = volume<game::MegaRampGap>(root, "Gap", {0, 0, 162}, {24, 3, 36});
    end.gap = &gap;
    gap.end = &end;
    draw(child(root, "EndMark", {0, 0.03f, 240}), {10, 0.02f, 8}, {0.1f, 0.9f, 0.3f, 0.35f});
    root.setActive(false);
    b.game.levels.push_back(level(root, "MEGA RAMP: CLEAR THE GAP", 2));
}

void buildDrift(GameplayBuild& b, Vector3 start, float yaw) {
    GameObject& root = levelRoot(b.world, "DriftLevel", start, yaw);
    for (int i = 0; i < 6; ++i) {
        draw(child(root, "Cone",
                   {static_cast<float>(i % 2 ? 5 : -5), 0.4f, 40 + 30 * static_cast<float>(i)}),
             {0.45f, 0.8f, 0.45f}, Color::hex(0xff6a00), bl::models::trafficCone);
    }
    root.setActive(false);
    b.game.levels.push_back(level(root, "DRIFT: BANK 1000 POINTS", 2));
}

void buildDriftHud(GameplayBuild& b) {
    GameObject& carHud = *b.game.RccCanvas;
    GameObject& root = b.world.createObject("ScoreManager");
    auto& score = root.addComponent<game::ScoreManager>();
    GameObject& bg =
        ui::rect(carHud, "DriftScore", {{0.5f, 0}, {0, 210}, {300, 80}}, ui::palette::panel);
    score.ScoreText =
        &ui::label(bg, "ScoreText", "", {{0.5f, 0.5f}, {0, 0}, {280, 70}}, 44, ui::palette::gold);
    score.ScoreMultiplierText =
        &ui::label(bg, "ScoreMultiplierText", "", {{1, 0}, {0, -30}, {80, 36}}, 28);
    bg.setActive(false);
    score.ScoreBG = &bg;
    GameObject& total =
        ui::rect(carHud, "DriftTotal", {{0.5f, 0}, {0, 296}, {200, 44}}, ui::palette::panel);
    ui::label(total, "Caption", "DRIFT", {{0, 0.5f}, {10, 0}, {80, 40}}, 20, ui::palette::dim,
              bl::TextAlign::Left);
    score.TotalScoreText =
        &ui::label(total, "TotalScoreText", "0", {{1, 0.5f}, {-10, 0}, {110, 40}}, 26,
                   ui::palette::text, bl::TextAlign::Right);
    auto& burst = b.game.CarCam->gameObject().addComponent<bl::ParticleSystem>();
    burst.effect = bl::ParticleEffect::Confetti;
    burst.loop = false;
    burst.playOnAwake = false;
    score.cash = &burst;
}

}  // namespace

void buildModeOneLevels(GameplayBuild& b) {
    GameController& game = b.game;
    buildDriftHud(b);
    // Each runs north or east along a whole road of the city.
    buildRace(b, "RaceLevel1", {road(2) + kLane, 0, road(0) + 30}, 0, 1);
    buildRace(b, "RaceLevel2", {road(0) + 30, 0, road(2) - kLane}, 90, 2);
    buildRamp(b, {road(3) + kLane, 0, road(0) + 30}, 0);
    buildMegaRamp(b, {road(0) + 30, 0, road(4) - kLane}, 90);
    buildDrift(b, {road(5) + kLane, 0, road(1) + 20}, 0);
    auto& start = game.gameObject().addComponent<game::ModeOneLevel>();
    start.game = &game;
    start.driftTargets.assign(game.levels.size(), 0);
    start.driftTargets.back() = kDriftTarget;
    game.playableLevels = static_cast<int>(game.levels.size()) - 1;
}

}  // namespace content
