#include "content/missions/parking_bays.h"

#include <string>

#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/objective_box.h"
#include "game/objectives/parking_complete.h"
#include "game/objectives/parking_spot.h"

namespace content {

using game::GameController;
using game::ObjectiveBox;
using game::ParkingComplete;
using game::ParkingSpot;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

constexpr int kBaysInRow = 3;
constexpr int kTargetBay = 1;            // the middle one of each row
constexpr float kBayLength = 6;          // metres along the kerb
constexpr float kBayWidth = 3;           // metres out from the kerb
constexpr float kKerbsideOffset = 5.3f;  // bay centre from the road's centre line

// A flat painted or glowing part of a bay, drawn only.
void paint(GameObject& parent, const std::string& name, Vector3 local, Vector3 size, Color colour,
           bl::Shape shape = bl::Shape::Box) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    auto& r = o.addComponent<bl::MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.castShadows = false;
    r.material().setColor(colour);
}

}  // namespace

std::array<ParkingBayPlace, 3> parkingTargets() {
    const float avenue = CityLayout::roadCentre(3);
    const float west = CityLayout::roadCentre(2);
    const float south = CityLayout::roadCentre(1);
    return {{
        // Up the avenue from the start, on its east kerb before the roadworks.
        {{avenue + kKerbsideOffset, 0.05f, CityLayout::carSpawn().position.z + 40}, 0},
        // The north-west, on road 2's west kerb.
        {{west - kKerbsideOffset, 0.05f, CityLayout::roadCentre(4) + 40}, 0},
        // The south-east, on the north kerb of the southern cross street.
        {{CityLayout::roadCentre(4) + 60, 0.05f, south + kKerbsideOffset}, 90},
    }};
}

void buildParkingBays(GameplayBuild& b, game::MissionResults& results, bool drawn) {
    bl::World& world = b.world;
    GameController& game = b.game;

    // The bar lies over the objective box while the car is in a bay: what to do right now.
    GameObject* objective = world.findIncludingInactive("TopHud/ObjectiveBox");
    if (!objective) {
        bl::logError("gameplay scene: no TopHud/ObjectiveBox for the parking bar");
        return;
    }
    GameObject& bar = ui::rect(*objective, "ParkingBar", {{0.5f, 0.5f}, {0, 0}, {260, 36}},
                               Color{0.05f, 0.30f, 0.15f, 0.95f});
    ui::label(bar, "Caption", "PARKING", {{0, 0.5f}, {10, 0}, {96, 30}}, 18, ui::palette::text,
              bl::TextAlign::Left);
    GameObject& back = ui::rect(bar, "Back", {{1, 0.5f}, {-10, 0}, {140, 20}}, {0, 0, 0, 0.5f});
    bl::Image& fill =
        ui::image(back, "Fill_parking", {{0, 0.5f}, {0, 0}, {140, 20}}, ui::palette::accept);
    fill.fillMethod = bl::FillMethod::Horizontal;
    fill.setFillAmount(0);
    fill.raycastTarget = false;
    if (auto* line = objective->getComponent<ObjectiveBox>()) line->covers.emplace_back(&bar);
    bar.setActive(false);

    GameObject& rows = world.createObject("ParkingBays");
    const std::array<ParkingBayPlace, 3> targets = parkingTargets();
    for (std::size_t r = 0; r < targets.size(); ++r) {
        GameObject& row = world.createObject("ParkingRow" + std::to_string(r), &rows.transform());
        row.transform().setPosition(targets[r].centre);
        row.transform().setLocalEulerAngles({0, targets[r].yaw, 0});
        for (int i = 0; i < kBaysInRow; ++i) {
            const float along = kBayLength * static_cast<float>(i - kTargetBay);
            GameObject& bay = world.createObject("Bay" + std::to_string(i + 1), &row.transform());
            bay.transform().setLocalPosition({0, 0, along});
            if (drawn) {
                // The bay's number on its floor, and its white lines.
                auto& floor = bay.addComponent<bl::MeshRenderer>();
                floor.size = {kBayWidth - 0.3f, 0.02f, kBayLength - 0.3f};
                floor.castShadows = false;
                floor.material().setColor(i == kTargetBay ? Color{0.15f, 0.45f, 1, 0.45f}
                                                          : Color{0.2f, 0.22f, 0.26f, 0.6f});
                auto& spot = bay.addComponent<ParkingSpot>();
                spot.textures = {"bay_1", "bay_2", "bay_3"};
                paint(bay, "LineFront", {0, 0.02f, kBayLength / 2}, {kBayWidth, 0.03f, 0.15f},
                      Color::white());
                paint(bay, "LineKerb", {kBayWidth / 2, 0.02f, 0}, {0.15f, 0.03f, kBayLength},
                      Color::white());
            }
            if (i != kTargetBay) continue;
            // The target: a small volume at the bay's middle, so the car's body has to be in it.
            GameObject& target = world.createObject("Target", &bay.transform());
            auto& box = target.addComponent<bl::BoxCollider>();
            box.setSize({1, 3, 2});
            box.setCenter({0, 1.5f, 0});
            box.setIsTrigger(true);
            auto& parking = target.addComponent<ParkingComplete>();
            parking.game = &game;
            parking.results = &results;
            parking.Fill_parking = &fill;
            parking.ParkingBar = &bar;
            GameObject& point = world.createObject("ParkingPoint", &bay.transform());
            if (drawn) {
                paint(point, "Beacon", {0, 12, 0}, {1, 24, 1}, {0.2f, 0.55f, 1, 0.35f},
                      bl::Shape::Cylinder);
                paint(point, "Sign", {0, 4, 0}, {1.6f, 1.6f, 0.2f}, {0.15f, 0.45f, 1, 0.9f});
            }
            parking.ParkingPoint = &point;
            GameObject& win = world.createObject("WinFx", &bay.transform());
            win.transform().setLocalPosition({0, 2, 0});
            auto& confetti = win.addComponent<bl::ParticleSystem>();
            confetti.effect = bl::ParticleEffect::Confetti;
            confetti.size = 3;
            win.setActive(false);
            parking.winFx = &win;
        }
    }
}

}  // namespace content
