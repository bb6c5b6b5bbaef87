#include "content/gameplay/driving_controls.h"

#include <vector>

#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/character/health_manager.h"
#include "game/gameplay/game_controller.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/touchinput/touch_button.h"
#include "packages/touchinput/touch_stick.h"

namespace content {

namespace {

namespace cp = bl::carphysics;
using Pedals = std::vector<bl::Ref<bl::touchinput::TouchButton>>;

constexpr const char* kWheelAxis = "SteeringWheel";

// A button held down as long as the finger stays on it.
bl::touchinput::TouchButton& pedal(bl::GameObject& parent, const std::string& name,
                                   const std::string& caption, ui::Place place, bl::Color colour) {
    bl::Image& face = ui::image(parent, name, place, colour, "button");
    ui::label(face.gameObject(), "Label", caption, {{0.5f, 0.5f}, {0, 0}, place.size}, 30);
    return face.gameObject().addComponent<bl::touchinput::TouchButton>();
}

float held(const Pedals& pedals) {
    for (const auto& p : pedals) {
        if (p && p->isPressing()) return 1;
    }
    return 0;
}

bl::GameObject& panel(bl::GameObject& group, const char* name, Pedals& gas, Pedals& brake) {
    bl::GameObject& p = ui::layer(group, name);
    gas.emplace_back(
        &pedal(p, "Accelerate", "GAS", {{1, 1}, {-40, -40}, {150, 190}}, ui::palette::accept));
    brake.emplace_back(
        &pedal(p, "Brake", "BRAKE", {{1, 1}, {-210, -40}, {150, 150}}, ui::palette::decline));
    return p;
}

}  // namespace

bl::GameObject& buildDrivingControls(GameplayBuild& b, bl::GameObject& carHud) {
    bl::GameObject& group = ui::layer(carHud, "MobileController");
    auto& fade = group.addComponent<bl::CanvasGroup>();
    b.game.MobileController = &fade;
    b.health.MobileController = &fade;
    Pedals gas, brake, left, right;

    bl::GameObject& arrows = panel(group, "ArrowControls", gas, brake);
    left.emplace_back(
        &pedal(arrows, "SteerLeft", "<", {{0, 1}, {40, -50}, {150, 150}}, ui::palette::button));
    right.emplace_back(
        &pedal(arrows, "SteerRight", ">", {{0, 1}, {210, -50}, {150, 150}}, ui::palette::button));

    bl::GameObject& wheel = panel(group, "WheelControls", gas, brake);
    bl::Image& rim = ui::image(wheel, "SteeringWheel", {{0, 1}, {40, -40}, {250, 250}},
                               {0.85f, 0.88f, 0.95f, 0.85f}, "wheel");
    auto& stick = rim.gameObject().addComponent<bl::touchinput::TouchStick>();
    stick.horizontalAxis = kWheelAxis;
    stick.verticalAxis = "SteeringWheelPush";

    bl::GameObject& tilt = panel(group, "TiltControls", gas, brake);
    ui::label(tilt, "TiltHint", "TILT TO STEER", {{0, 1}, {40, -60}, {320, 50}}, 28,
              ui::palette::dim, bl::TextAlign::Left);

    b.game.controls = {&arrows, &wheel, &tilt};

    auto& nitro = pedal(group, "NitroButton", "NOS", {{1, 1}, {-380, -60}, {130, 130}},
                        {0.55f, 0.20f, 0.85f, 1});
    auto& gauge = ui::dial(nitro.gameObject(), "NitroGauge");
    b.game.NOSValue = &ui::label(nitro.gameObject(), "NOSValue", "0", {{1, 0}, {6, -6}, {56, 40}},
                                 24, ui::palette::gold);

    auto& package = cp::CarPhysics::of(b.world.engine());
    package.nitroGauge = &gauge;
    bl::Engine* engine = &b.world.engine();
    bl::Ref<bl::touchinput::TouchButton> nitroRef(&nitro);
    package.setInputSource(cp::CarInput::Throttle, fade, [gas] { return held(gas); });
    package.setInputSource(cp::CarInput::Brake, fade, [brake] { return held(brake); });
    package.setInputSource(cp::CarInput::Nitro, fade,
                           [nitroRef] { return nitroRef && nitroRef->isPressing() ? 1.0f : 0.0f; });
    // Tilting the phone the package reads itself; the wheel and the arrows are ours.
    package.setInputSource(cp::CarInput::Steer, fade, [engine, left, right] {
        if (cp::CarPhysics::of(*engine).mobileController() == cp::MobileController::SteeringWheel) {
            return engine->input().getAxis(kWheelAxis);
        }
        return held(right) - held(left);
    });
    return group;
}

}  // namespace content
