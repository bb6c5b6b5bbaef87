/*
 * Sets up the police tools: one PoliceTools component on the game object, driven by buttons and
 * keys. Jump, ramp and spike buttons already exist in the car and bike HUDs and are found by path;
 * the siren, escort and handling buttons, the air time box and the speed lines are made here on
 * the car page. The missions component, if there is one, shares its helicopter and siren sound and
 * gets the siren button in return. Key bindings come last, once each button has been found or
 * made.
 */
#include "content/gameplay/car_tools_hud.h"

#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/police_tool_templates.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/log/log.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/gameplay/police_tools.h"
#include "game/vehicles/my_siren.h"
#include "game/vehicles/siren_pull_over.h"
#include "game/vehicles/stress_receiver.h"
#include "packages/traffic/traffic_spawner.h"

namespace content {

namespace {

using bl::GameObject;
using game::PoliceTools;

constexpr const char* kCarHud = "VehicleHud/RccCanvas/";
constexpr const char* kBikeHud = "VehicleHud/BikeCanvas/";

// A wrong path is logged and gives null, so a renamed HUD object costs one tool and the rest of
// the build goes on.
GameObject* find(bl::World& world, const std::string& path) {
    GameObject* o = world.findIncludingInactive(path);
    if (!o) bl::logError("gameplay scene: no ", path, " for the police tools");
    return o;
}

// Null has two causes: no object at the path, which is logged, or an object without a Button,
// which is not.
bl::Button* buttonAt(bl::World& world, const std::string& path) {
    GameObject* o = find(world, path);
    return o ? o->getComponent<bl::Button>() : nullptr;
}

// Clicking the button at `path` runs `fn` on the tools.
GameObject* wire(bl::World& world, const std::string& path, PoliceTools& tools,
                 void (PoliceTools::*fn)()) {
    // The null is passed on to the caller, and from there into the key lists at the end.
    bl::Button* b = buttonAt(world, path);
    if (!b) return nullptr;
    return &onClick(*b, tools, fn);
}

}  // namespace

// Run it after the vehicle HUDs, the light bars and the missions component are in place, since all
// of them are looked up during the call.
void buildCarTools(GameplayBuild& b, game::HudKeyBindings& keys, GameObject& carPage,
                   bl::Camera& carCamera) {
    bl::World& world = b.world;
    GameController& game = b.game;
    auto& tools = game.gameObject().addComponent<PoliceTools>();
    tools.game = &game;
    tools.PoliceCarRamp = policeCarRamp();
    tools.PoliceSpikeStrip = policeSpikeStrip();
    // Made strings so that a button name can be appended with +; two plain character pointers
    // cannot be added.
    const std::string car = kCarHud, bike = kBikeHud;
    // These lookups give the tools their pointers, and wire() below searches some of the same
    // paths again for the clicks, so one missing button can be logged twice.
    tools.JumpBtn = buttonAt(world, car + "CarJumpButton");
    tools.RampBtn = buttonAt(world, car + "CarRampButton");
    tools.NoseBtn = find(world, car + "MobileController/NitroButton");
    tools.BikeRampBtn = find(world, bike + "BikeRampButton");
    tools.BikeNosBtn = find(world, bike + "BikeNitroButton");
    // Optional: without it the tools get no helicopter and the light bars no sound, but all the
    // buttons are still built.
    auto* missions = game.gameObject().getComponent<CrimeMissions>();
    if (missions) tools.Helicopter = missions->Helicopter;

    GameObject* jump = wire(world, car + "CarJumpButton", tools, &PoliceTools::CarJump);
    GameObject* ramp = wire(world, car + "CarRampButton", tools, &PoliceTools::RamInstantiate);
    GameObject* spikes =
        wire(world, car + "SpikeStripButton", tools, &PoliceTools::SpikeStripInstantiate);
    GameObject* bikeRamp =
        wire(world, bike + "BikeRampButton", tools, &PoliceTools::RamInstantiate);
    GameObject* bikeSpikes =
        wire(world, bike + "BikeSpikeStripButton", tools, &PoliceTools::SpikeStripInstantiate);

    GameObject& carHud = carPage;
    // The caption is empty because the button has two faces as children, "Off" and "On".
    bl::Button& siren = ui::button(carHud, "SirenButton", "", {{0, 0.5f}, {30, -130}, {130, 96}},
                                   ui::palette::panel, 22);
    ui::label(siren.gameObject(), "Off", "SIREN", {{0.5f, 0.5f}, {0, 0}, {130, 96}}, 24,
              ui::palette::dim);
    // Created after the "Off" label, so it covers that label when active. At 124 by 90 inside 130
    // by 96 it leaves a rim of 3.
    GameObject& on = ui::rect(siren.gameObject(), "On", {{0.5f, 0.5f}, {0, 0}, {124, 90}},
                              {0.12f, 0.25f, 0.85f, 1});
    ui::label(on, "Label", "SIREN ON", {{0.5f, 0.5f}, {0, 0}, {124, 90}}, 22, ui::palette::text);
    on.setActive(false);
    onClick(siren, tools, &PoliceTools::SirenOnOff);
    if (missions) missions->SirenBtn = &siren.gameObject();

    bl::Button& escort = ui::button(carHud, "EscortButton", "HELI",
                                    {{0, 0.5f}, {30, 80}, {130, 80}}, ui::palette::button, 24);
    onClick(escort, tools, &PoliceTools::EscortButton);
    bl::Button& handling = ui::button(carHud, "HandlingButton", "DRIFT",
                                      {{0, 0.5f}, {30, 175}, {130, 70}}, ui::palette::panel, 22);
    onClick(handling, tools, &PoliceTools::ToggleBehaviorType);
    // Picks up the label that ui::button made, so the tools can reach the caption. The child must
    // keep the name "Label", as the result of the search is used directly.
    tools.HandlingText =
        handling.gameObject().transform().find("Label")->gameObject().getComponent<bl::Text>();

    // The tools get both the box, to show or hide it, and the text inside, to write the number.
    GameObject& air =
        ui::rect(carHud, "AirTime", {{0.5f, 0.5f}, {0, -170}, {240, 70}}, ui::palette::panel);
    tools.AirTimeTxt = &ui::label(air, "AirTimeTxt", "0", {{0.5f, 0.5f}, {0, 0}, {220, 64}}, 40,
                                  ui::palette::gold);
    air.setActive(false);
    tools.AirTimeTxtOBj = &air;

    GameObject& lines = ui::layer(carHud, "SpeedLines");
    // Even streaks go to the left edge and odd ones to the right. Heights run from -300 in steps
    // of 85 to 295, so on either side they are 170 apart.
    for (int i = 0; i < 8; ++i) {
        const float y = -300 + static_cast<float>(i) * 85;
        const bool left = i % 2 == 0;
        bl::Image& streak = ui::image(
            lines, "Streak", {{left ? 0.0f : 1.0f, 0.5f}, {0, y}, {220, 6}}, {1, 1, 1, 0.35f});
        // The streaks lie over the driving page, so they must let touches through to the controls.
        streak.raycastTarget = false;
    }
    lines.setActive(false);
    tools.SpeedLines = &lines;
    // The driving camera's lens shakes on landings and hard knocks.
    carCamera.gameObject().addComponent<game::StressReceiver>();

    // The spawner is read at this moment, so game.Spawner has to be set before this call.
    game.gameObject().addComponent<game::SirenPullOver>().traffic = game.Spawner;

    // Every light bar shares the scene's siren sound and the one button.
    for (game::MySiren* bar : world.findObjectsOfType<game::MySiren>(true)) {
        // Only bars that exist by now are reached; one created later would have to be given the
        // sound and the button itself.
        if (missions) bar->SirenSound = missions->SirenSound;
        bar->SirenButton = &siren.gameObject();
    }

    using bl::Key;
    keys.bind({Key::J}, "", {jump});
    // The car's and the bike's buttons share a key, so the player uses the same one on either
    // vehicle.
    keys.bind({Key::K}, "", {ramp, bikeRamp});
    keys.bind({Key::B}, "", {spikes, bikeSpikes});
    keys.bind({Key::L}, "", {&siren.gameObject()});
    keys.bind({Key::U}, "", {&escort.gameObject()});
    keys.bind({Key::Z}, "", {&handling.gameObject()});
}

}  // namespace content
