/*
 * Builds the canvases used during play and hands their parts to the objects that run them. The
 * builders make the widgets, bind clicks to GameController, CharStats or the bike's components,
 * and store pointers in those objects' fields so that they can be shown, hidden and updated later.
 * Vehicle pages and the buttons for special situations start hidden. The returned structs carry
 * the buttons on to the caller. The on-foot and vehicle canvases use order 10 and the top bar 20,
 * which keeps the bar above both.
 */
#include "content/gameplay/gameplay_hud.h"

#include <string>

#include "content/gameplay/driving_controls.h"
#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/hud_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/character/char_stats.h"
#include "game/character/health_manager.h"
#include "game/gameplay/car_speed_label.h"
#include "game/gameplay/game_controller.h"
#include "game/state/cash_update.h"
#include "game/vehicles/bike_hud_controls.h"
#include "game/vehicles/bike_nos_controller.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/touchinput/touch_button.h"

namespace content {

using game::CarSpeedLabel;
using game::CashUpdate;
using game::CharStats;
using game::GameController;

namespace {

using bl::GameObject;
using ui::Place;

// Shared by the toasts from message() and the bike page's own notice, so the warnings look alike.
constexpr bl::Color kMessage{0.75f, 0.12f, 0.12f, 0.92f};
using hud::bar;
using hud::kBarBack;
using hud::kFuel;
using hud::kHealth;

// A button held as long as a finger stays on it, holding the named input button.
bl::touchinput::TouchButton& holdButton(GameObject& parent, const char* name, const char* caption,
                                        const char* inputButton, Place place, bl::Color colour) {
    // A place is an anchor, an offset and a size, with y growing downward. The widget's matching
    // point sits at the anchor: {1, 1} with {-30, -40} puts its lower right corner 30 units in
    // from the right edge and 40 up from the bottom.
    bl::Image& face = ui::image(parent, name, place, colour, "button");
    ui::label(face.gameObject(), "Label", caption, {{0.5f, 0.5f}, {0, 0}, place.size}, 30);
    auto& b = face.gameObject().addComponent<bl::touchinput::TouchButton>();
    // This name links the button to the code that reads the input, so it must match the name asked
    // for there. The caption can change freely.
    b.button = inputButton;
    return b;
}

// A round button with a small count in its corner.
bl::Text& badge(GameObject& button, const char* name) {
    // Anchored to the top right corner and pushed 6 units out both ways, so the count overhangs
    // the button's edge and leaves the caption readable.
    return ui::label(button, name, "0", {{1, 0}, {6, -6}, {56, 40}}, 24, ui::palette::gold);
}

// A toast in the middle of the screen, hidden until shown.
GameObject& message(GameObject& parent, const char* name, const std::string& text) {
    // The box hangs from its parent page, so it can only be seen while that page is active. It
    // covers 170 to 240 units from the top, and the text keeps 10 units free at either side.
    GameObject& box = ui::rect(parent, name, {{0.5f, 0}, {0, 170}, {620, 70}}, kMessage);
    ui::label(box, "Text", text, {{0.5f, 0.5f}, {0, 0}, {600, 70}}, 30);
    box.setActive(false);
    return box;
}

// Returns the same object, so a widget can be switched off and stored in a field in one
// expression.
GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

// A bar with its caption on it.
bl::Image& captionedBar(GameObject& parent, const char* name, const char* caption, Place place,
                        bl::Color colour) {
    GameObject& frame = ui::rect(parent, name, place, kBarBack);
    // The fill is 6 units smaller than the frame each way and starts 3 in from the left, which
    // leaves an even border: a 240 by 26 bar gets a 234 by 20 fill. The caption is made after it
    // and so lies on top.
    bl::Image& fill =
        ui::image(frame, "Fill", {{0, 0.5f}, {3, 0}, {place.size.x - 6, place.size.y - 6}}, colour);
    // The caller gets the fill, not the frame, because the fill is the part that changes with the
    // value.
    fill.fillMethod = bl::FillMethod::Horizontal;
    fill.raycastTarget = false;
    ui::label(frame, "Caption", caption, {{0.5f, 0.5f}, {0, 0}, place.size}, 18);
    return fill;
}

// Filled by position in the return of buildBikePage. The fields share one type, so two entries in
// the wrong order would still compile; keep both lists in step.
struct BikeButtons {
    ButtonRef exit, nitro, jump, reset, siren;
};

// The motorbike's page. Its parts stay clear of each other and of the top bar and the corner
// minimap on a wide, a 4:3 and an upright screen (the canvas is at least 720 units each way):
// the left thumb's cluster (steering, ramp, spikes, reset, siren) and the right one's (gas,
// brake, nitro, jump) are each 325 units wide from their edge and 390 high; the speed and the
// bars stand below the middle, the way off under the objective.
BikeButtons buildBikePage(GameplayBuild& b, GameObject& hud) {
    GameController& game = b.game;
    GameObject& bike = ui::layer(hud, "BikeCanvas");
    // The page is switched off before its parts are added. They are built all the same and appear
    // together once the page is turned on.
    game.BikeCanvas = &hidden(bike);
    auto& bikeHud = bike.addComponent<bl::motorbike::BikeCameraHud>();
    bikeHud.fuelConsumptionRate = 0.3f;
    b.bikeHud = &bikeHud;
    auto& controls = bike.addComponent<game::BikeHudControls>();
    // Read from the controller at this point, so BikeCam has to be set before the vehicle HUD is
    // built.
    controls.camera = game.BikeCam;
    auto& nos = bike.addComponent<game::BikeNosController>();
    // The nitro works on the same BikeCameraHud as the page. Its button, gauge and flame are
    // filled in further down, as they are made.
    nos.bikeHud = &bikeHud;

    GameObject& exitBike =
        onClick(ui::button(bike, "ExitBikeButton", "GET OFF", {{0, 0}, {24, 150}, {170, 80}},
                           ui::palette::decline, 28),
                game, &GameController::ExitFromMotorCycle);
    // The dashboard: below the middle, between the thumbs' clusters when the screen lies and
    // above them when it stands.
    GameObject& dial =
        ui::rect(bike, "Speedometer", {{0.5f, 0.5f}, {0, 140}, {170, 80}}, ui::palette::panel);
    // The dashboard stacks downward from the middle of the screen: the speed panel covers 100 to
    // 180 units below it, the health bar 190 to 216 and the fuel bar 224 to 246. Moving one of
    // them means checking these gaps again.
    bikeHud.speedText = &ui::label(dial, "Speed", "0", {{0.5f, 0}, {0, 0}, {160, 56}}, 48);
    ui::label(dial, "Unit", "km/h", {{0.5f, 1}, {0, -4}, {160, 24}}, 20, ui::palette::dim);
    bikeHud.healthBarImage =
        &captionedBar(bike, "BikeHealthBar", "BIKE", {{0.5f, 0.5f}, {0, 203}, {240, 26}}, kHealth);
    bikeHud.fuelBarImage =
        &captionedBar(bike, "FuelBar", "FUEL", {{0.5f, 0.5f}, {0, 235}, {240, 22}}, kFuel);

    // The left thumb. The motorbike reads these named buttons beside the keyboard's axes.
    holdButton(bike, "SteerLeft", "<", "SteerLeft", {{0, 1}, {30, -40}, {140, 140}},
               ui::palette::button);
    // The second column starts at 185, which is 30 for the margin, 140 for the first button and 15
    // for the gap. It ends at 325. The rows above begin at 200 and 310 units from the bottom.
    holdButton(bike, "SteerRight", ">", "SteerRight", {{0, 1}, {185, -40}, {140, 140}},
               ui::palette::button);
    bl::Button& ramp = ui::button(bike, "BikeRampButton", "RAMP", {{0, 1}, {30, -200}, {140, 90}},
                                  ui::palette::button, 24);
    // The controller holds the count's label rather than the button, so it can rewrite the number
    // without searching the page.
    game.BikeRampText = &badge(ramp.gameObject(), "BikeRampText");
    bl::Button& spikes = ui::button(bike, "BikeSpikeStripButton", "SPIKES",
                                    {{0, 1}, {185, -200}, {140, 90}}, ui::palette::button, 24);
    game.BikeSpikeStripike = &ui::dial(spikes.gameObject(), "BikeSpikeStripDial");
    bl::Button& reset = ui::button(bike, "BikeResetButton", "RESET",
                                   {{0, 1}, {30, -310}, {140, 80}}, ui::palette::panel, 24);
    onClick(reset, bikeHud, &bl::motorbike::BikeCameraHud::resetBike);
    // The click goes to BikeCameraHud, which also keeps the button's object. The siren below goes
    // to BikeHudControls instead.
    bikeHud.BikeResetBtn = &reset.gameObject();
    bl::Button& siren = ui::button(bike, "BikeSirenButton", "SIREN",
                                   {{0, 1}, {185, -310}, {140, 80}}, ui::palette::panel, 24);
    onClick(siren, controls, &game::BikeHudControls::siren);

    // The right thumb.
    holdButton(bike, "Throttle", "GAS", "Throttle", {{1, 1}, {-30, -40}, {140, 180}},
               ui::palette::accept);
    holdButton(bike, "Brake", "BRAKE", "Brake", {{1, 1}, {-185, -40}, {140, 140}},
               ui::palette::decline);
    bl::Button& nitro =
        ui::button(bike, "BikeNitroButton", "NOS", {{1, 1}, {-185, -200}, {140, 100}},
                   {0.55f, 0.20f, 0.85f, 1}, 30);
    // Clicks go to BikeNosController, while the count on the button belongs to GameController
    // through RemainingNose.
    onClick(nitro, nos, &game::BikeNosController::ClickNosOneTime);
    game.RemainingNose = &badge(nitro.gameObject(), "RemainingNose");
    nos.NosButton = &nitro;
    bl::Image& gauge = ui::image(nitro.gameObject(), "NosFill", {{0.5f, 1}, {0, -6}, {120, 10}},
                                 ui::palette::gold);
    gauge.fillMethod = bl::FillMethod::Horizontal;
    // The gauge lies on the nitro button, so it must not catch touches; otherwise a thumb landing
    // on the strip would miss the button beneath.
    gauge.raycastTarget = false;
    nos.NosFillImage = &gauge;
    bl::Button& jump = ui::button(bike, "BikeJumpButton", "JUMP", {{1, 1}, {-30, -240}, {140, 100}},
                                  ui::palette::button, 30);
    onClick(jump, bikeHud, &bl::motorbike::BikeCameraHud::jump);
    game.BikeJumpText = &badge(jump.gameObject(), "BikeJumpText");
    bikeHud.JumpBtn = &jump.gameObject();
    // Both fields point at one label, so a number written by the controller or by the bike's HUD
    // shows in the same place. This line copies the controller's field and has to follow its
    // assignment.
    bikeHud.JumpText = game.BikeJumpText;

    // In the middle, above the dashboard.
    GameObject& slow = ui::rect(bike, "BikeSpeedExit", {{0.5f, 0.5f}, {0, 0}, {440, 70}}, kMessage);
    // Made by hand instead of with message(), since that helper fixes the box near the top of the
    // screen. This one is centred and ends 35 units below the middle, clear of the speed panel
    // that starts at 100.
    ui::label(slow, "Text", "Slow down to get off!", {{0.5f, 0.5f}, {0, 0}, {430, 70}}, 28);
    game.BikeSpeedExit = &hidden(slow);

    // The exhaust flame, carried by whichever bike the nitro boosts.
    GameObject& flame = b.world.createObject("BikeNosFlame");
    // The flame is an object of the world, not a child of the bike page, because it has to appear
    // at a bike and not on the canvas.
    auto& fire = flame.addComponent<bl::ParticleSystem>();
    fire.effect = bl::ParticleEffect::Fire;
    fire.color = {0.45f, 0.55f, 1, 1};
    fire.size = 0.5f;
    // The flame starts switched off, so no fire burns in the scene before the nitro is used.
    nos.NosParticle = &hidden(flame);
    return {&exitBike, &nitro.gameObject(), &jump.gameObject(), &reset.gameObject(),
            &siren.gameObject()};
}

}  // namespace

// Fills the button fields of CharStats and the canvas fields of GameController. Both objects must
// already exist in the build, since the clicks are bound to them here.
OnFootHud buildOnFootHud(GameplayBuild& b) {
    GameController& game = b.game;
    CharStats& officer = b.officer;
    GameObject& hud = ui::canvas(b.world, "TpsCanvas", 10);
    game.TpsCanvas = &hud;
    // Looked up on the canvas just made, so this relies on ui::canvas putting a CanvasGroup there.
    game.MyCanvasTps = hud.getComponent<bl::CanvasGroup>();

    hud::stick(hud, "MoveStick");
    holdButton(hud, "JumpButton", "JUMP", "Jump", {{1, 1}, {-50, -50}, {150, 150}},
               ui::palette::button);
    holdButton(hud, "RunButton", "RUN", "Run", {{0, 1}, {300, -60}, {120, 110}},
               ui::palette::panel);

    // Shown by the officer's zones: one at a time in practice, each with its own slot.
    auto enter = [&](const char* name, const char* caption, Place place,
                     void (GameController::*fn)()) {
        // Makes an entry button, binds it to one GameController method and leaves it hidden. The
        // caller stores the result, because the officer's zones need a separate field for each
        // vehicle.
        bl::Button& button = ui::button(hud, name, caption, place, ui::palette::accept, 30);
        onClick(button, game, fn);
        return &hidden(button.gameObject());
    };
    officer.EnterBtn = enter("EnterCarButton", "GET IN", {{1, 1}, {-220, -60}, {200, 110}},
                             &GameController::EnterCar);
    // The car and bike buttons form a column beside the jump button: the first covers 60 to 170
    // units from the bottom and this one 185 to 295.
    officer.MoterCycleEnterBtn =
        enter("EnterBikeButton", "RIDE", {{1, 1}, {-220, -185}, {200, 110}},
              &GameController::EnterInMotorCycle);
    officer.HelicopterEnterBtn =
        enter("EnterHelicopterButton", "FLY", {{1, 1}, {-430, -60}, {200, 110}},
              &GameController::EnterInHelicopter);
    // This is the very place of the helicopter's button, so the two would cover each other if both
    // were shown. It starts at 430: 220 to the car's button, 200 for its width and a gap of 10.
    officer.BoatEnterBtn = enter("EnterBoatButton", "BOARD", {{1, 1}, {-430, -60}, {200, 110}},
                                 &GameController::EnterInBoat);

    GameObject& unlock =
        ui::panel(hud, "UnlockPanel", {{0.5f, 1}, {0, -30}, {520, 190}}, "LOCKED CAR");
    ui::label(unlock, "Message", "Watch a short video to unlock it",
              {{0.5f, 0}, {0, 70}, {480, 40}}, 26, ui::palette::dim);
    // onClick gives back the button's object, which goes into the returned list. CharStats gets
    // the whole panel instead, so hiding that takes the message and the button away together.
    GameObject& unlockButton =
        onClick(ui::button(unlock, "UnlockButton", "UNLOCK", {{0.5f, 1}, {0, -18}, {240, 70}},
                           ui::palette::gold, 30),
                officer, &CharStats::UnlockThroughAD);
    officer.UnlockPanel = &hidden(unlock);

    bl::Button& pet = ui::button(hud, "ChangePetButton", "TAKE PET",
                                 {{0, 1}, {50, -310}, {230, 80}}, ui::palette::button, 26);
    onClick(pet, officer, &CharStats::ChangePet);
    // The pet button covers 310 to 390 units from the bottom and the uniform button 400 to 480,
    // both at the left edge.
    officer.ChangePetBtn = &hidden(pet.gameObject());
    bl::Button& outfit = ui::button(hud, "ChangeCharacterButton", "CHANGE UNIFORM",
                                    {{0, 1}, {50, -400}, {230, 80}}, ui::palette::button, 24);
    onClick(outfit, officer, &CharStats::ChangeCharacter);
    officer.ChangeCharacterBtn = &hidden(outfit.gameObject());

    GameObject& name =
        ui::rect(hud, "PetName", {{0.5f, 0}, {0, 120}, {440, 60}}, ui::palette::panel);
    // The label starts empty and its box hidden. CharStats holds both, one to write the name and
    // one to show it.
    officer._Name =
        &ui::label(name, "Name", "", {{0.5f, 0.5f}, {0, 0}, {420, 60}}, 32, ui::palette::gold);
    officer.PetName = &hidden(name);
    // Built last, because it copies fields of CharStats that are only set above. The order follows
    // the fields of OnFootButtons.
    const OnFootButtons buttons{officer.EnterBtn,
                                officer.MoterCycleEnterBtn,
                                officer.HelicopterEnterBtn,
                                officer.BoatEnterBtn,
                                &unlockButton,
                                officer.ChangePetBtn,
                                officer.ChangeCharacterBtn};
    return {buttons, hud};
}

// The local `bar` hides the helper hud::bar in this function, so a health bar added here would
// need the qualified name.
TopBarButtons buildTopBar(GameplayBuild& b) {
    GameController& game = b.game;
    GameObject& bar = ui::canvas(b.world, "TopHud", 20);

    // The left column runs downward from here: cash covers 24 to 88 units, the objective 96 to 132
    // and the countdown 140 to 178. Making one of them taller pushes into the next.
    GameObject& cash = ui::rect(bar, "Cash", {{0, 0}, {24, 24}, {220, 64}}, ui::palette::panel);
    ui::image(cash, "CoinIcon", {{0, 0.5f}, {10, 0}, {44, 44}}, ui::palette::gold, "coin");
    auto& counter = cash.addComponent<CashUpdate>();
    counter.cash = true;
    // Aligned right and anchored to the box's right edge, so a growing number extends towards the
    // coin and its last digit stays put.
    counter.CashText = &ui::label(cash, "CashText", "0", {{1, 0.5f}, {-14, 0}, {150, 60}}, 32,
                                  ui::palette::text, bl::TextAlign::Right);

    bl::Button& pause =
        ui::button(bar, "PauseButton", "II", {{1, 0}, {-24, 24}, {96, 96}}, ui::palette::panel, 40);
    onClick(pause, game, &GameController::gamePause);
    // Offset 136 is the pause button's 24 margin and 96 width plus a gap of 16.
    bl::Button& reset = ui::button(bar, "ResetButton", "RESET", {{1, 0}, {-136, 24}, {150, 96}},
                                   ui::palette::panel, 28);
    onClick(reset, game, &GameController::CarPosReset);
    game.CarRestBtn = &reset;

    // The mission countdown sits in the left column under the objective box, where the offer
    // clock's box is in free roam: the top centre is the banner's.
    GameObject& timer = ui::rect(bar, "Timer", {{0, 0}, {24, 140}, {160, 38}}, ui::palette::panel);
    game.Game_Elements.Timer_txt =
        &ui::label(timer, "Timer_txt", "05:00", {{0.5f, 0.5f}, {0, 0}, {150, 38}}, 32);
    // Only the box is hidden. The text inside keeps its own state and shows again with the box.
    game.Game_Elements.Timer = &hidden(timer);
    // ShowTime and Timer are the same object, so switching either one affects the same box. Timer
    // must be assigned first.
    game.ShowTime = game.Game_Elements.Timer;
    GameObject& objective =
        ui::rect(bar, "ObjectiveBox", {{0, 0}, {24, 96}, {260, 36}}, ui::palette::panel);
    game.Game_Elements.objectiveText =
        &ui::label(objective, "Objective", "Patrol the city", {{0, 0.5f}, {12, 0}, {244, 34}}, 24,
                   ui::palette::text, bl::TextAlign::Left);
    // The reset button comes first in the struct although pause is built first.
    return {&reset.gameObject(), &pause.gameObject()};
}

// Makes one canvas with four pages as layers on it. The pages start hidden, and GameController
// keeps a pointer to each so that it can show the one for the vehicle in use.
VehicleHud buildVehicleHud(GameplayBuild& b) {
    GameController& game = b.game;
    GameObject& hud = ui::canvas(b.world, "VehicleHud", 10);
    // The group sits on the canvas above the four pages, so it acts on whichever page is showing.
    game.MyCanvas = hud.getComponent<bl::CanvasGroup>();

    // The car.
    GameObject& car = ui::layer(hud, "RccCanvas");
    game.RccCanvas = &hidden(car);
    b.health.HealthBarFiller =
        &bar(car, "HealthBar", "CAR", {{0.5f, 0}, {60, 132}, {360, 28}}, kHealth);
    // The filler is only the moving part, so the call takes its parent, and frame and filler are
    // handled as one bar.
    hud::dropWhenUpright(b.health.HealthBarFiller->gameObject().transform().parent()->gameObject());
    GameObject& dial =
        ui::rect(car, "Speedometer", {{0.5f, 1}, {0, -24}, {210, 110}}, ui::palette::panel);
    auto& speed = dial.addComponent<CarSpeedLabel>();
    // In the 110 units of the panel the number takes 4 to 74 and the unit 74 to 104, so a larger
    // number would run into the unit.
    speed.label = &ui::label(dial, "Speed", "0", {{0.5f, 0}, {0, 4}, {200, 70}}, 60);
    ui::label(dial, "Unit", "km/h", {{0.5f, 1}, {0, -6}, {200, 30}}, 22, ui::palette::dim);
    GameObject& exitCar =
        onClick(ui::button(car, "ExitCarButton", "GET OUT", {{1, 0.5f}, {-30, -30}, {190, 96}},
                           ui::palette::decline, 30),
                game, &GameController::ExitCar);
    // The right side is a grid of two rows and two columns. GET OUT and JUMP are centred 30 units
    // above the middle, SWAP CAR and RAMP 80 below it. The second column starts at 240: 30 for the
    // margin, 190 for the first button and 20 for the gap.
    bl::Button& swap = ui::button(car, "SwapCarButton", "SWAP CAR",
                                  {{1, 0.5f}, {-30, 80}, {190, 80}}, ui::palette::gold, 26);
    onClick(swap, game, &GameController::carSwiped);
    // Hidden without being stored in a controller field; the returned VehicleButtons carries it to
    // the caller.
    hidden(swap.gameObject());
    bl::Button& jump = ui::button(car, "CarJumpButton", "JUMP", {{1, 0.5f}, {-240, -30}, {120, 96}},
                                  ui::palette::button, 26);
    game.JUMPValue = &badge(jump.gameObject(), "JUMPValue");
    GameObject& refill =
        ui::rect(jump.gameObject(), "JumpPurBtn", {{0, 0}, {-6, -6}, {44, 30}}, ui::palette::gold);
    ui::label(refill, "Label", "AD", {{0.5f, 0.5f}, {0, 0}, {44, 30}}, 18, ui::palette::panel);
    // The marker is a child of the jump button, so it can only show while that button does. The
    // controller switches it separately through this field.
    game.JumpPurBtn = &refill;
    game.jumpBtn = &hidden(jump.gameObject());
    bl::Button& ramp = ui::button(car, "CarRampButton", "RAMP", {{1, 0.5f}, {-240, 80}, {120, 80}},
                                  ui::palette::button, 24);
    game.rampText = &badge(ramp.gameObject(), "rampText");
    bl::Button& spikes = ui::button(car, "SpikeStripButton", "SPIKES",
                                    {{0, 0.5f}, {30, -20}, {130, 96}}, ui::palette::button, 24);
    game.SpikeStrip = &ui::dial(spikes.gameObject(), "SpikeStripDial");
    game.CarSpeedExit = &message(car, "CarSpeedExit", "Slow down to get out!");
    // The driving controls go on the car's page, so they come and go with it.
    buildDrivingControls(b, car);

    const BikeButtons bikeButtons = buildBikePage(b, hud);

    // The helicopter.
    GameObject& heli = ui::layer(hud, "HelicopterCanvas");
    game.HelicopterCanvas = &hidden(heli);
    bl::Button& leaveHeli =
        ui::button(heli, "ExitHelicopterButton", "GET OUT", {{1, 0.5f}, {-30, -30}, {190, 96}},
                   ui::palette::decline, 30);
    onClick(leaveHeli, game, &GameController::ExitFromHelicopter);
    // Two switches apply here: the page and the button both start off, so turning on the page
    // alone does not offer the way out.
    game.HelicopterExitBtn = &hidden(leaveHeli.gameObject());
    // The throttle stands beside the stick, under the same thumb; it fills upward.
    GameObject& gauge = ui::rect(heli, "HelicopterRaceValue", {{0, 1}, {300, -50}, {70, 250}});
    ui::label(gauge, "Caption", "LIFT", {{0.5f, 0}, {0, -34}, {100, 30}}, 22, ui::palette::dim);
    auto& lift = ui::slider(gauge, "Slider", {{0.5f, 0.5f}, {0, 0}, {50, 250}}, 0);
    lift.direction = bl::Slider::Direction::BottomToTop;
    // The slider's scale ends at 100 rather than 1, so code that reads or writes the lift must use
    // that range.
    lift.maxValue = 100;
    // The controller gets the slider's object, while the returned struct carries the slider
    // component itself.
    game.HelicopterRaceValue = &lift.gameObject();
    game.HeliExitWarning = &message(heli, "HeliExitWarning", "Too high! Land to get out.");

    // The boat.
    GameObject& boat = ui::layer(hud, "BoatCanvas");
    game.BoatCanvas = &hidden(boat);
    bl::Button& leaveBoat =
        ui::button(boat, "ExitBoatButton", "GET OFF", {{1, 0.5f}, {-30, -30}, {190, 96}},
                   ui::palette::decline, 30);
    onClick(leaveBoat, game, &GameController::ExitFromBoat);
    // Like the helicopter's, this exit stays hidden until it is switched on apart from its page.
    game.BoatExitBtn = &hidden(leaveBoat.gameObject());
    // The order follows the fields of VehicleButtons, and mixed-up entries would send a press to
    // the wrong button. The exit fields read here are set above, so this has to stay at the end.
    const VehicleButtons buttons{&exitCar,         bikeButtons.exit,   game.HelicopterExitBtn,
                                 game.BoatExitBtn, &swap.gameObject(), bikeButtons.nitro,
                                 bikeButtons.jump, bikeButtons.reset,  bikeButtons.siren};
    return {buttons, car, heli, lift, boat};
}

}  // namespace content
