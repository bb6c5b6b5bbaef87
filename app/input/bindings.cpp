#include "app/input/bindings.h"

namespace bl::app {

const std::vector<Binding>& defaultBindings() {
    static const std::vector<Binding> table = {
        {"Steer, walk sideways", "A / D, Left / Right", "left stick, D-pad"},
        {"Throttle and brake, walk", "W / S, Up / Down", "left stick, RT / LT, D-pad"},
        {"Look around", "mouse", "right stick"},
        {"Zoom", "mouse wheel", ""},
        {"Fire", "left Ctrl, left mouse button", "X"},
        {"Jump", "Space", "A"},
        {"Game keys E, Q, Shift", "E, Q, left Shift", "Y, LB, RB"},
        {"On-screen buttons", "left click or touch", ""},
        {"Back", "Escape", "B, Start"},
        {"Full screen", "F11", ""},
        {"This help", "F1", "Back"},
    };
    return table;
}

Key keyForPadButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::LeftControl;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::E;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Q;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::LeftShift;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::F1;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return Key::None;
    }
}

}  // namespace bl::app
