/*
 * Lays out one HUD page for the helicopter and one for the boats, and hands the widgets to a
 * GameCanvas added to the page. Each builder makes the stick, the fire buttons, the gauges and the
 * radar, and stores pointers to them in the canvas. The canvas and the RadarSystem come back
 * together as an ArmedHud, which the code that arms the vehicles takes as input, so a page has to
 * be built before its vehicle is armed. The two pages use different gauges, so a canvas field
 * filled for one vehicle can be left untouched for the other.
 */
#include "content/gameplay/armed_hud.h"

#include <string>

#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/hud_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/helicopter_stats.h"
#include "game/vehicles/radar_item.h"
#include "game/vehicles/radar_system.h"
#include "game/vehicles/speedometer_script.h"
#include "packages/touchinput/touch_button.h"

namespace content {

using game::GameCanvas;
using game::HelicopterStats;
using game::RadarItem;
using game::RadarSystem;
using game::SpeedometerScript;

namespace {

using bl::GameObject;
using ui::Place;

using hud::bar;
using hud::kFuel;
using hud::kHealth;
constexpr bl::Color kGun{0.85f, 0.45f, 0.10f, 1};
constexpr bl::Color kMissile{0.80f, 0.16f, 0.20f, 1};
constexpr bl::Color kEnemyBlip{1.0f, 0.2f, 0.2f, 1};
constexpr bl::Color kAmmoBlip{1.0f, 0.85f, 0.2f, 1};
constexpr bl::Color kFuelBlip{0.3f, 0.9f, 0.4f, 1};

// A fire button, held down to keep firing, with its ammunition count on it.
GameObject& fireButton(GameObject& page, const char* name, const char* caption, Place place,
                       bl::Color colour, bl::Text*& count) {
    // The picture is the button itself. Caption and count are its children, 18 above and 26 below
    // its centre, so moving or hiding the button takes both along.
    bl::Image& face = ui::image(page, name, place, colour, "button");
    ui::label(face.gameObject(), "Label", caption, {{0.5f, 0.5f}, {0, -18}, place.size}, 28);
    // Handed back through the reference parameter, so the caller can give the canvas the label as
    // well as the button.
    count = &ui::label(face.gameObject(), "Ammo", "0", {{0.5f, 0.5f}, {0, 26}, {place.size.x, 40}},
                       30, ui::palette::gold);
    // Held for the canvas to read, not to feed an input button.
    face.gameObject().addComponent<bl::touchinput::TouchButton>();
    return face.gameObject();
}

// The fire buttons under the right thumb, with their counts, and the camera button.
void weaponButtons(GameObject& page, GameCanvas& canvas) {
    bl::Text* bullets = nullptr;
    bl::Text* missiles = nullptr;
    // The offsets keep the two buttons apart: the gun's is 170 wide and starts 40 from the right
    // edge, so it ends at 210, and the missile's starts at 230, which leaves 20 between them.
    canvas.button_Machinegun = &fireButton(page, "MachineGunButton", "GUN",
                                           {{1, 1}, {-40, -40}, {170, 170}}, kGun, bullets);
    canvas.button_Missile = &fireButton(page, "MissileButton", "MISSILE",
                                        {{1, 1}, {-230, -40}, {150, 150}}, kMissile, missiles);
    canvas.Text_Ammo_Machinegun = bullets;
    canvas.Text_Ammo_Missile = missiles;
    // Under the way out, clear of the corner minimap above and the fire buttons below.
    bl::Button& camera = ui::button(page, "CameraButton", "CAMERA",
                                    {{1, 0.5f}, {-40, 70}, {170, 70}}, ui::palette::panel, 24);
    onClick(camera, canvas, &GameCanvas::Click_Button_CameraSwitch);
    canvas.button_CameraChange = &camera.gameObject();
}

// Builds the dial from the back forward: disc, view patch, player dot, then the root. The
// RadarSystem goes on a child of the frame, so callers climb one parent from it to get the whole
// dial.
RadarSystem& radar(GameObject& page, GameObject& camera) {
    // The left column, under the offer clock's box (or the mission countdown in its place).
    GameObject& frame = ui::rect(page, "RadarUI", {{0, 0}, {24, 196}, {190, 190}});
    bl::Image& back = ui::image(frame, "Background", {{0.5f, 0.5f}, {0, 0}, {190, 190}},
                                {0.05f, 0.20f, 0.12f, 0.75f}, "circle");
    // None of the dial's pictures is a raycast target, so the radar does not catch touches.
    back.raycastTarget = false;
    bl::Image& view = ui::image(frame, "PlayerView", {{0.5f, 0.5f}, {0, -30}, {60, 60}},
                                {0.6f, 1, 0.7f, 0.25f}, "");
    view.raycastTarget = false;
    ui::image(frame, "Player", {{0.5f, 0.5f}, {0, 0}, {14, 14}}, ui::palette::text, "circle")
        .raycastTarget = false;
    // Zero-sized and centred, so its origin coincides with the player's dot.
    GameObject& root = ui::rect(frame, "Root", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject& holder = page.world().createObject("Radar", &frame.transform());
    auto& system = holder.addComponent<RadarSystem>();
    system.Background = &back;
    system.PlayerView = &view;
    system.Root = &root;
    system.PlayerCamera = &camera;
    system.RadarDistance = 280;
    // Each kind of item is paired with its blip colour. A new RadarItem type that should have its
    // own colour needs a row here, and both vehicles then get it.
    system.RadarTypeInfo = {{RadarItem::Type::Enemy, kEnemyBlip},
                            {RadarItem::Type::Collactable_Ammo, kAmmoBlip},
                            {RadarItem::Type::Collactable_Gas, kFuelBlip}};
    return system;
}

}  // namespace

// The lift slider is made elsewhere and only linked here. A HelicopterStats meant to drive the
// gauges must already be on the model, because it is looked up during this call.
ArmedHud buildHelicopterHud(GameObject& page, bl::Slider& lift, const HelicopterParts& helicopter) {
    auto& canvas = page.addComponent<GameCanvas>();
    canvas.GameUI = &page;
    canvas.joystick = &hud::stick(page, "Joystick");
    canvas.slider_Propeller = &lift;

    weaponButtons(page, canvas);

    // The gauges stand under the top bar's buttons (the phone's among them), with their
    // numbers to their right.
    GameObject& gas = ui::layer(page, "GasolineUI");
    canvas.GasolineUI = &gas;
    // Registering the layer covers the fuel bar and its number together. The health bar and its
    // number sit straight on the page, so each is registered by itself below.
    hud::dropWhenUpright(gas);
    canvas.Image_CurrentFuel =
        &bar(gas, "FuelBar", "FUEL", {{0.5f, 0}, {60, 164}, {360, 22}}, kFuel);
    // The bar is 360 wide around 60, so it ends at 240. This label is 100 wide around 290 and
    // starts exactly there.
    canvas.Rem_CurrentFuel = &ui::label(gas, "FuelLeft", "100%", {{0.5f, 0}, {290, 160}, {100, 30}},
                                        24, ui::palette::text, bl::TextAlign::Left);
    bl::Image& health =
        bar(page, "HeliHealthBar", "HELI", {{0.5f, 0}, {60, 132}, {360, 28}}, kHealth);
    // bar() returns the Image that shows the value, so the call goes to its parent, to take the
    // whole gauge and not just the filling.
    hud::dropWhenUpright(health.gameObject().transform().parent()->gameObject());
    bl::Text& healthText =
        ui::label(page, "HeliHealthPer", "100%", {{0.5f, 0}, {290, 130}, {100, 30}}, 24,
                  ui::palette::text, bl::TextAlign::Left);
    hud::dropWhenUpright(healthText.gameObject());
    // The canvas is not given the health widgets on this page; they reach the game through the
    // stats alone. Without that component they are still built, but nothing is linked to them
    // here.
    if (HelicopterStats* stats = helicopter.model.getComponent<HelicopterStats>()) {
        stats->HeliHealth = &health;
        stats->HeliHealthPer = &healthText;
    }

    // The instruments: under the gauges from outside, put away in the cockpit.
    GameObject& cockpit =
        ui::rect(page, "CockpitUI", {{0.5f, 0}, {0, 206}, {230, 56}}, ui::palette::panel);
    hud::dropWhenUpright(cockpit);
    canvas.CockpitUI = cockpit.getComponent<bl::RectTransform>();
    ui::label(cockpit, "Caption", "HEIGHT", {{0, 0.5f}, {12, 0}, {100, 40}}, 20, ui::palette::dim,
              bl::TextAlign::Left);
    canvas.Text_Height = &ui::label(cockpit, "Height", "0 m", {{1, 0.5f}, {-12, 0}, {120, 50}}, 34,
                                    ui::palette::text, bl::TextAlign::Right);
    // The same label goes to the canvas and to the stats, so replacing it means updating both
    // pointers.
    if (HelicopterStats* stats = helicopter.model.getComponent<HelicopterStats>()) {
        stats->HeightText = canvas.Text_Height;
    }

    RadarSystem& scope = radar(page, helicopter.cameraRig);
    // The system sits on the holder, one level below the frame. The canvas gets the frame, so
    // switching RadarUI covers disc, dot and blips at once.
    canvas.RadarUI = &scope.gameObject().transform().parent()->gameObject();
    return {canvas, scope};
}

// Follows the helicopter's order but fills other fields: fuel is a slider with a plain number,
// health goes to the canvas directly, and a speedometer takes the place of the height box.
ArmedHud buildBoatHud(GameObject& page, GameObject& cameraRig) {
    auto& canvas = page.addComponent<GameCanvas>();
    canvas.GameUI = &page;
    canvas.joystick = &hud::stick(page, "Joystick");

    weaponButtons(page, canvas);

    GameObject& gas = ui::layer(page, "GasolineUI");
    canvas.GasolineUI = &gas;
    hud::dropWhenUpright(gas);
    bl::Slider& fuel = ui::slider(gas, "FuelSlider", {{0.5f, 0}, {60, 164}, {360, 22}}, 100);
    // The slider works as a gauge on a scale of 0 to 100. Turning interaction off keeps a thumb
    // from dragging the fuel level.
    fuel.maxValue = 100;
    fuel.interactable = false;
    canvas.Slider_CurrentFuel = &fuel;
    ui::label(gas, "Caption", "FUEL", {{0.5f, 0}, {-185, 160}, {120, 30}}, 20, ui::palette::dim,
              bl::TextAlign::Right);
    canvas.Text_CurrentFuel = &ui::label(gas, "FuelLeft", "100", {{0.5f, 0}, {290, 160}, {100, 30}},
                                         24, ui::palette::text, bl::TextAlign::Left);
    canvas.Health_Value =
        &bar(page, "BoatHealthBar", "BOAT", {{0.5f, 0}, {60, 132}, {360, 28}}, kHealth);
    hud::dropWhenUpright(canvas.Health_Value->gameObject().transform().parent()->gameObject());
    canvas.Text_Health =
        &ui::label(page, "HealthText", "HEALTH: 100", {{0.5f, 0}, {305, 130}, {120, 30}}, 20,
                   ui::palette::text, bl::TextAlign::Left);
    hud::dropWhenUpright(canvas.Text_Health->gameObject());

    GameObject& dial =
        ui::rect(page, "Speedometer", {{0.5f, 1}, {0, -24}, {210, 110}}, ui::palette::panel);
    canvas.Text_Speed = &ui::label(dial, "Speed", "0", {{0.5f, 0}, {0, 4}, {200, 70}}, 60);
    ui::label(dial, "Unit", "km/h", {{0.5f, 1}, {0, -6}, {200, 30}}, 22, ui::palette::dim);
    bl::Image& needle =
        ui::image(dial, "Needle", {{0.5f, 1}, {0, -4}, {6, 60}}, ui::palette::decline, "");
    needle.raycastTarget = false;
    // The script goes on the needle's own object, not on the dial, so the box and the speed number
    // are not its transform.
    needle.gameObject().addComponent<SpeedometerScript>();

    RadarSystem& scope = radar(page, cameraRig);
    canvas.RadarUI = &scope.gameObject().transform().parent()->gameObject();
    return {canvas, scope};
}

}  // namespace content
