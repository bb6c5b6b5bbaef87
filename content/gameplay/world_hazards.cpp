/*
 * Catches whatever falls into the harbour or off the city, and offers the player one panel to
 * carry on or give up. Each volume gets its own waterFail script and return point, and both
 * scripts share the panel. The order matters: the panel's buttons need both scripts, so the
 * scripts come first and receive the panel last.
 */
#include "content/gameplay/world_hazards.h"

#include "content/city/city_layout.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/objectives/water_fail.h"

namespace content {

using game::MissionResults;

namespace {

using bl::GameObject;
using bl::Vector3;

constexpr int kHazardOrder = 48;  // under the dialogs, over the HUDs

GameObject& defeatPanel(GameplayBuild& b, game::waterFail& harbour, game::waterFail& edge) {
    GameObject& canvas = ui::canvas(b.world, "WorldHazards", kHazardOrder);
    const ui::Dialog panel =
        ui::dialog(canvas, {"DefeatPanel",
                            "IN THE WATER",
                            {520, 330},
                            {{"ResetCarButton", "GO ON NOW (AD)", ui::palette::accept},
                             {"WaterFailButton", "GIVE UP", ui::palette::decline}},
                            "You are back on dry land",
                            0.45f});
    bl::Button& reset = *panel.choices[0];
    bl::Button& giveUp = *panel.choices[1];
    // Either volume's fall shows the one panel; its buttons answer the one that raised it.
    bl::Ref<game::waterFail> a(&harbour), c(&edge);
    // Worked out at the moment of the click, not when the panel is built. The edge answers if its
    // Onetime flag is set; otherwise the harbour does, so the harbour is also the default when
    // neither flag is set.
    auto raised = [a, c]() -> game::waterFail* {
        if (c && c->Onetime()) return c.get();
        return a.get();
    };
    reset.onClick.add([raised] {
        if (game::waterFail* w = raised()) w->ResetCar();
    });
    giveUp.onClick.add([raised] {
        if (game::waterFail* w = raised()) w->waterfail();
    });
    return panel.root;
}

// Leaves Defeat_panel unset, and adds no collider to the object it is given.
game::waterFail& volume(GameplayBuild& b, GameObject& on, CityLayout::Spawn at,
                        const char* pointName) {
    GameObject& point = b.world.createObject(pointName);
    point.transform().setPositionAndRotation(at.position, at.rotation);
    auto& script = on.addComponent<game::waterFail>();
    script.spawnPoint = &point;
    script.game = &b.game;
    script.results = b.game.gameObject().getComponent<MissionResults>();
    return script;
}

}  // namespace

CityLayout::Spawn waterSpawn() {
    const float x = CityLayout::roadCentre(5);
    return {{x, 0.3f, CityLayout::roadCentre(4) - 40}, bl::Quaternion::identity()};
}

CityLayout::Spawn edgeSpawn() {
    CityLayout::Spawn at = CityLayout::carSpawn();
    at.position.y = 0.3f;
    return at;
}

void buildWorldHazards(GameplayBuild& b, GameObject& water) {
    game::waterFail& harbour = volume(b, water, waterSpawn(), "WaterSpawnPoint");

    // Below the ground slabs and the harbour floor: whatever leaves the city's edge.
    GameObject& below = b.world.createObject("FallCatcher");
    below.transform().setPosition({0, -40, 0});
    auto& box = below.addComponent<bl::BoxCollider>();
    // Spans heights from -60 to -20 and reaches a full city width past each edge. The 40 m depth
    // means even a fast faller cannot skip through between two physics steps.
    box.setSize({CityLayout::kHalfSize * 6, 40, CityLayout::kHalfSize * 6});
    box.setIsTrigger(true);
    game::waterFail& edge = volume(b, below, edgeSpawn(), "EdgeSpawnPoint");

    GameObject& panel = defeatPanel(b, harbour, edge);
    harbour.Defeat_panel = &panel;
    edge.Defeat_panel = &panel;
}

}  // namespace content
