/*
 * Lays out three alternative panels of touch controls and one nitro button, then registers
 * callbacks with the car physics package that read them. Each panel adds its own gas and brake
 * pedal to two shared lists, so throttle and brake work the same whichever panel is in use. One
 * CanvasGroup on the parent is handed to the game controller, the health manager and the input
 * sources alike. The panels have to be built before the nitro button is wired, because it links to
 * the first gas pedal.
 */
#include "content/gameplay/driving_controls.h"

#include <algorithm>
#include <vector>

#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/character/health_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/karvo_ui_controller.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/touchinput/touch_button.h"
#include "packages/touchinput/touch_stick.h"

namespace content {

namespace {

namespace cp = bl::carphysics;
using Pedals = std::vector<bl::Ref<game::Karvo_UIController>>;
using Steering = std::vector<bl::Ref<bl::touchinput::TouchButton>>;

// The wheel's stick is given this axis name and the steering callback reads it back, so both have
// to use the same constant.
constexpr const char* kWheelAxis = "SteeringWheel";

bl::Image& face(bl::GameObject& parent, const std::string& name, const std::string& caption,
                ui::Place place, bl::Color colour) {
    bl::Image& f = ui::image(parent, name, place, colour, "button");
    ui::label(f.gameObject(), "Label", caption, {{0.5f, 0.5f}, {0, 0}, place.size}, 30);
    return f;
}

// A pedal: its input rises while the finger stays on it and falls after.
game::Karvo_UIController& pedal(bl::GameObject& parent, const std::string& name,
                                const std::string& caption, ui::Place place, bl::Color colour) {
    return face(parent, name, caption, place, colour)
        .gameObject()
        .addComponent<game::Karvo_UIController>();
}

// A steering arrow, held down as long as the finger stays on it.
bl::touchinput::TouchButton& arrow(bl::GameObject& parent, const std::string& name,
                                   const std::string& caption, ui::Place place) {
    return face(parent, name, caption, place, ui::palette::button)
        .gameObject()
        .addComponent<bl::touchinput::TouchButton>();
}

// Takes the largest input instead of the sum: pedals at 0.3 and 0.8 give 0.8. Pedals that no
// longer exist are skipped, and an empty list gives 0.
float deepest(const Pedals& pedals) {
    float v = 0;
    for (const auto& p : pedals) {
        if (p) v = std::max(v, p->input);
    }
    return v;
}

// All or nothing: one pressed arrow is enough for a full 1, and there is no half steering.
float held(const Steering& arrows) {
    for (const auto& p : arrows) {
        if (p && p->isPressing()) return 1;
    }
    return 0;
}

// Appends to the lists without clearing them, so after three calls each holds three pedals in the
// order the panels were built.
bl::GameObject& panel(bl::GameObject& group, const char* name, Pedals& gas, Pedals& brake) {
    bl::GameObject& p = ui::layer(group, name);
    gas.emplace_back(
        &pedal(p, "Accelerate", "GAS", {{1, 1}, {-40, -40}, {150, 190}}, ui::palette::accept));
    auto& brakePedal =
        pedal(p, "Brake", "BRAKE", {{1, 1}, {-210, -40}, {150, 150}}, ui::palette::decline);
    brakePedal.BrakeLights = true;
    brake.emplace_back(&brakePedal);
    return p;
}

}  // namespace

bl::GameObject& buildDrivingControls(GameplayBuild& b, bl::GameObject& carHud) {
    bl::GameObject& group = ui::layer(carHud, "MobileController");
    auto& fade = group.addComponent<bl::CanvasGroup>();
    b.game.MobileController = &fade;
    b.health.MobileController = &fade;
    Pedals gas, brake;
    Steering left, right;

    bl::GameObject& arrows = panel(group, "ArrowControls", gas, brake);
    left.emplace_back(&arrow(arrows, "SteerLeft", "<", {{0, 1}, {40, -50}, {150, 150}}));
    right.emplace_back(&arrow(arrows, "SteerRight", ">", {{0, 1}, {210, -50}, {150, 150}}));

    bl::GameObject& wheel = panel(group, "WheelControls", gas, brake);
    bl::Image& rim = ui::image(wheel, "SteeringWheel", {{0, 1}, {40, -40}, {250, 250}},
                               {0.85f, 0.88f, 0.95f, 0.85f}, "wheel");
    auto& stick = rim.gameObject().addComponent<bl::touchinput::TouchStick>();
    stick.horizontalAxis = kWheelAxis;
    stick.verticalAxis = "SteeringWheelPush";

    bl::GameObject& tilt = panel(group, "TiltControls", gas, brake);
    ui::label(tilt, "TiltHint", "TILT TO STEER", {{0, 1}, {40, -60}, {320, 50}}, 28,
              ui::palette::dim, bl::TextAlign::Left);

    // Same order as the STEERING buttons in the settings dialog, which pass 0, 1 and 2 to
    // control_Change. Keep the two in step.
    b.game.controls = {&arrows, &wheel, &tilt};

    // A press spends one charge and holds the nitro until its gauge runs low.
    bl::Button& nitroButton = ui::button(
        group, "NitroButton", "NOS", {{1, 1}, {-380, -60}, {130, 130}}, {0.55f, 0.20f, 0.85f, 1});
    auto& nitro = nitroButton.gameObject().addComponent<game::Karvo_UIController>();
    auto& gauge = ui::dial(nitroButton.gameObject(), "NitroGauge");
    b.game.NOSValue = &ui::label(nitroButton.gameObject(), "NOSValue", "0",
                                 {{1, 0}, {6, -6}, {56, 40}}, 24, ui::palette::gold);
    nitro.NosBtn = true;
    nitro.NosButtn = &nitroButton.gameObject();
    nitro.NosFill = &gauge;
    // The front pedal is the arrow panel's, as that panel is built first. With no panel built,
    // front() on the empty list would be undefined.
    nitro.RaceBtn = &gas.front()->gameObject();
    bl::Ref<game::Karvo_UIController> nitroRef(&nitro);
    nitroButton.onClick.add([nitroRef] {
        if (nitroRef) nitroRef->ClickNosOneTime();
    });
    for (const auto& p : gas) {
        p->RaceBtn = &p->gameObject();
        p->NosButtn = &nitroButton.gameObject();
    }

    auto& package = cp::CarPhysics::of(b.world.engine());
    package.nitroGauge = &gauge;
    // The keyboard's nitro key presses the button instead, so it spends charges as a finger does.
    package.keyboardNitro = false;
    // The callbacks outlive this function, so they hold the engine's address and their own copies
    // of the pedal and arrow lists, not references to `b` or to the locals here.
    bl::Engine* engine = &b.world.engine();
    package.setInputSource(cp::CarInput::Throttle, fade, [gas] { return deepest(gas); });
    package.setInputSource(cp::CarInput::Brake, fade, [brake] { return deepest(brake); });
    package.setInputSource(cp::CarInput::Nitro, fade,
                           [nitroRef] { return nitroRef ? nitroRef->input : 0.0f; });
    // Tilting the phone the package reads itself; the wheel and the arrows are ours.
    package.setInputSource(cp::CarInput::Steer, fade, [engine, left, right] {
        // The scheme is looked up on each call, so changing it in the settings needs no new
        // registration.
        if (cp::CarPhysics::of(*engine).mobileController() == cp::MobileController::SteeringWheel) {
            return engine->input().getAxis(kWheelAxis);
        }
        // Right alone gives 1, left alone gives -1, and both together cancel out to 0.
        return held(right) - held(left);
    });
    return group;
}

}  // namespace content
