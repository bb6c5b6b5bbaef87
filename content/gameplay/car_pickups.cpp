/*
 * Builds the car's fuel gauge, the reward popups and the out-of-fuel panel around one
 * Coll_Controller. That controller holds pointers to the widgets and effects, and button clicks
 * come back to it as calls to its methods. The popups and the panel start hidden on a canvas of
 * their own, while the gauge belongs to the car page. Keys are bound last, because the bindings
 * take pointers to the finished buttons.
 */
#include "content/gameplay/car_pickups.h"

#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/rewards/double_reward_button.h"
#include "game/vehicles/coll_controller.h"

namespace content {

namespace {

using bl::GameObject;
using game::Coll_Controller;

constexpr bl::Color kFuel{1.0f, 0.65f, 0.15f, 1};
constexpr bl::Color kBarBack{0.05f, 0.07f, 0.12f, 0.8f};
// Above the HUDs, below the pause menu.
constexpr int kPanelOrder = 44;

// An effect a few metres in front of the driving camera, where the player sees it.
bl::ParticleSystem& burst(GameObject& lens, const char* name, bl::ParticleEffect effect) {
    GameObject& o = lens.world().createObject(name, &lens.transform());
    o.transform().setLocalPosition({0, -0.6f, 4});
    auto& p = o.addComponent<bl::ParticleSystem>();
    p.effect = effect;
    p.loop = false;
    p.playOnAwake = false;
    return p;
}

// Returns the filling, not the frame, since the filling is what the controller changes.
bl::Image& fuelGauge(GameObject& carHud) {
    const ui::Place place{{0.5f, 0}, {60, 168}, {360, 22}};
    GameObject& frame = ui::rect(carHud, "FuelBar", place, kBarBack);
    // Anchored to the frame's left edge, the caption covers -128 to -8, so its right-aligned text
    // ends 8 short of the bar.
    ui::label(frame, "Caption", "FUEL", {{0, 0.5f}, {-128, 0}, {120, place.size.y}}, 20,
              ui::palette::dim, bl::TextAlign::Right);
    // Six less than the frame in both directions and shifted by 3, the filling is 354 by 16 and
    // leaves a border of 3 all round.
    bl::Image& fill =
        ui::image(frame, "Fill", {{0, 0.5f}, {3, 0}, {place.size.x - 6, place.size.y - 6}}, kFuel);
    // The level is shown by how much of the picture is filled from side to side, so its size stays
    // fixed.
    fill.fillMethod = bl::FillMethod::Horizontal;
    fill.raycastTarget = false;
    return fill;
}

// What differs between the popups. `doubled` is the controller method a click runs, and each row
// below sets exactly one of the three flags, the one that matches its method.
struct Popup {
    const char* name;
    const char* caption;
    bl::Color colour;
    float y;
    void (Coll_Controller::*doubled)();
    bool fuel, coin, nos;
};

// A pick-up's popup: its doubled reward on the button, and the ring that closes it in 5 s.
GameObject& popup(GameObject& hud, Coll_Controller& pickups, const Popup& p) {
    bl::Button& button =
        ui::button(hud, p.name, p.caption, {{0, 0.5f}, {30, p.y}, {230, 86}}, p.colour, 24);
    // The method comes from the row, so one function serves all three rewards.
    onClick(button, pickups, p.doubled);
    // The ring lies over the button, so it must not be a raycast target, or it would take the tap
    // meant for the button.
    bl::Image& ring = ui::dial(button.gameObject(), "Ring");
    ring.raycastTarget = false;
    // The timer sits on the button's own object, so it is switched on and off together with the
    // popup.
    auto& timer = button.gameObject().addComponent<game::DoubleRewardButton>();
    timer.fuel = p.fuel;
    timer.coin = p.coin;
    timer.Nos = p.nos;
    timer.Fill = &ring;
    timer.rewards = &pickups;
    // Hidden only after ring, timer and controller are linked, so showing it later needs no
    // further setup.
    button.gameObject().setActive(false);
    return button.gameObject();
}

}  // namespace

// The vehicle HUD must exist before this runs, because the nitro button is looked up by its path
// at the end.
void buildCarPickups(GameplayBuild& b, game::HudKeyBindings& keys, GameObject& carPage,
                     bl::Camera& carCamera) {
    bl::World& world = b.world;
    GameObject& root = world.createObject("Coll_Controller");
    auto& pickups = root.addComponent<Coll_Controller>();
    pickups.FuelFillImage = &fuelGauge(carPage);
    // The bursts are children of the camera's object, so they stay in front of the lens however
    // the car moves.
    GameObject& lens = carCamera.gameObject();
    pickups.CoinAddEffect = &burst(lens, "CoinAddEffect", bl::ParticleEffect::Confetti);
    pickups.NosAddEffect = &burst(lens, "NosAddEffect", bl::ParticleEffect::Sparks);
    pickups.FuelAddEffect = &burst(lens, "FuelAddEffect", bl::ParticleEffect::Sparks);

    GameObject& canvas = ui::canvas(world, "CarPickups", kPanelOrder);
    GameObject& popups = ui::layer(canvas, "Popups");
    // All three rows use y 95, so the popups share one place on the screen and are meant to be
    // seen one at a time.
    pickups.fuelBtn = &popup(popups, pickups,
                             {"FuelPopup", "FUEL x2 (AD)", kFuel, 95,
                              &Coll_Controller::FuelAddition, true, false, false});
    pickups.CoinBtn = &popup(popups, pickups,
                             {"CoinPopup", "CASH x2 (VIDEO)", ui::palette::gold, 95,
                              &Coll_Controller::CoinAddition, false, true, false});
    pickups.NosBtn = &popup(popups, pickups,
                            {"NosPopup",
                             "NOS x2 (VIDEO)",
                             {0.55f, 0.20f, 0.85f, 1},
                             95,
                             &Coll_Controller::NosAddition,
                             false,
                             false,
                             true});

    // A tinted layer behind the box darkens the game. The box is its child, so the whole panel is
    // shown or hidden through this one object.
    GameObject& dim = ui::layer(canvas, "FuelReFillPanel");
    dim.addComponent<bl::Image>().color = {0.01f, 0.02f, 0.05f, 0.6f};
    GameObject& box = ui::panel(dim, "Box", {{0.5f, 0.5f}, {0, 0}, {560, 270}}, "OUT OF FUEL");
    ui::label(box, "Message", "Fill the tank to drive on", {{0.5f, 0}, {0, 74}, {500, 40}}, 26,
              ui::palette::dim);
    // Runs the same method as the fuel popup, so a change to FuelAddition affects both ways of
    // refuelling. In the box of 560 this button covers 30 to 280 and the other 310 to 530.
    GameObject& refuel =
        onClick(ui::button(box, "RefuelButton", "REFUEL (AD)", {{0, 1}, {30, -22}, {250, 76}},
                           ui::palette::accept, 28),
                pickups, &Coll_Controller::FuelAddition);
    GameObject& giveUp =
        onClick(ui::button(box, "GiveUpButton", "GIVE UP", {{1, 1}, {-30, -22}, {220, 76}},
                           ui::palette::decline, 28),
                pickups, &Coll_Controller::fuelPanelOffLevelFail);
    dim.setActive(false);
    pickups.FuelReFillPanel = &dim;

    using bl::Key;
    // The panel's buttons get their own keys, Enter or 1 to refuel and 3 to give up.
    keys.bind({Key::Enter, Key::Digit1}, "Jump", {&refuel});
    keys.bind({Key::Digit3}, "", {&giveUp});
    // One key serves the three popups. The pointers are read here, so the popups have to be built
    // above.
    keys.bind({Key::G}, "", {pickups.fuelBtn, pickups.CoinBtn, pickups.NosBtn});
    // Left shift presses the nitro button, so the keyboard spends charges as a finger does.
    keys.bind({Key::LeftShift}, "",
              {world.findIncludingInactive("VehicleHud/RccCanvas/MobileController/NitroButton")});
}

}  // namespace content
