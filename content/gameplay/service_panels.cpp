/*
 * Builds the refill panels of the helicopter, the boats and the motorbike on one canvas. Each is
 * described by a small row of texts, a layout flag and the GameController method its button calls;
 * servicePanel turns the row into objects and returns the one to show or hide. The pointers go to
 * the game controller, or to the bike's HUD for the bike's two, and all the panels start hidden.
 */
#include "content/gameplay/service_panels.h"

#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "game/gameplay/game_controller.h"
#include "packages/motorbike/bike_camera_hud.h"

namespace content {

using game::GameController;

namespace {

using bl::GameObject;

// Lower than the speed capture canvas at 47, so a camera's result is drawn over these panels.
constexpr int kPanelOrder = 45;

// One panel's data. The name goes to the object that is switched on and off, whichever layout is
// used. The freezes flag only picks the layout here; nothing in this code stops time.
struct Service {
    const char* name;
    const char* title;
    const char* message;
    const char* button;
    const char* caption;
    bool freezes;
    void (GameController::*refill)();
};

// A panel with its message and one button; hidden until its vehicle opens it.
GameObject& servicePanel(GameObject& canvas, GameController& game, const Service& s) {
    GameObject* holder = &canvas;
    GameObject* dim = nullptr;
    // The dimming layer takes the panel's name and becomes the parent of the box, so hiding the
    // layer hides both.
    if (s.freezes) {
        dim = &ui::layer(canvas, s.name);
        dim->addComponent<bl::Image>().color = {0.01f, 0.02f, 0.05f, 0.6f};
        holder = dim;
    }
    const bl::Vector2 size{520, 250};
    // A freezing panel sits in the middle of the screen; the others hang 220 units below the top
    // edge.
    GameObject& box =
        ui::panel(*holder, s.freezes ? "Box" : s.name,
                  {{0.5f, s.freezes ? 0.5f : 0.0f}, {0, s.freezes ? 0.0f : 220.0f}, size}, s.title);
    ui::label(box, "Message", s.message, {{0.5f, 0}, {0, 74}, {480, 40}}, 26, ui::palette::dim);
    onClick(ui::button(box, s.button, s.caption, {{0.5f, 1}, {0, -22}, {320, 76}},
                       ui::palette::accept, 30),
            game, s.refill);
    // The outermost object is returned. Handing out the box of a freezing panel would leave its
    // dimming layer behind when the panel is closed.
    GameObject& panel = dim ? *dim : box;
    panel.setActive(false);
    return panel;
}

}  // namespace

void buildServicePanels(GameplayBuild& b) {
    GameController& game = b.game;
    GameObject& canvas = ui::canvas(b.world, "ServicePanels", kPanelOrder);
    auto panel = [&](const Service& s) { return &servicePanel(canvas, game, s); };
    game.HeliRepairPanel =
        panel({"HeliRepairPanel", "HELICOPTER DAMAGED", "Repair it and fly on", "HeliRepairButton",
               "REPAIR (AD)", false, &GameController::HeliRepairOnAdd});
    game.HeliFuelPanel =
        panel({"HeliFuelPanel", "OUT OF FUEL", "Fill the tank to fly on", "HeliRefuelButton",
               "REFUEL (AD)", true, &GameController::HeliRefilOnAdd});
    // The amounts in these messages are plain text. The refill is done by the bound method, so a
    // change to one has to be made in the other as well.
    game.HeliMissilePanel =
        panel({"HeliMissilePanel", "NO MISSILES", "Reload 20 missiles", "HeliMissileButton",
               "RELOAD (AD)", false, &GameController::HeliMissileBtn});
    game.HeliMachineGunPanel =
        panel({"HeliMachineGunPanel", "NO BULLETS", "Reload 120 bullets", "HeliMachineGunButton",
               "RELOAD (AD)", false, &GameController::HeliMachineGunBtn});
    game.BoatRepairPanel =
        panel({"BoatRepairPanel", "BOAT DAMAGED", "Repair it and sail on", "BoatRepairButton",
               "REPAIR (AD)", true, &GameController::BoatHealthAfterAds});
    game.BoatFuelPanel =
        panel({"BoatFuelPanel", "OUT OF FUEL", "Fill the tank to sail on", "BoatRefuelButton",
               "REFUEL (AD)", true, &GameController::BoatRefuelAfterAds});
    game.BoatMissilePanel =
        panel({"BoatMissilePanel", "MISSILES RELOADED", "40 missiles are back on board",
               "BoatMissileButton", "CARRY ON", true, &GameController::BoatMissileBtn});
    game.BoatMachineGunPanel =
        panel({"BoatMachineGunPanel", "GUN RELOADED", "240 bullets are back on board",
               "BoatMachineGunButton", "CARRY ON", true, &GameController::BoatMachineGunBtn});
    // Without a bike HUD there is nowhere to store these two, so they are not built. Their buttons
    // still call the game controller, like the others.
    if (b.bikeHud) {
        b.bikeHud->refuelPanel =
            panel({"BikeRefuelPanel", "OUT OF FUEL", "Fill the tank to ride on", "BikeRefuelButton",
                   "REFUEL (AD)", true, &GameController::BikeRefuelAfterAds});
        b.bikeHud->BikeHealthPanel =
            panel({"BikeHealthPanel", "BIKE WRECKED", "Repair it and ride on", "BikeHealthButton",
                   "REPAIR (AD)", true, &GameController::BikeHealthAfterAds});
    }
}

}  // namespace content
