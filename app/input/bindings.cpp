/*
 * Holds the controls in two separate forms: a table of texts naming each action with its keyboard
 * and pad controls, and a switch that turns pad buttons into keys. Neither reads the other, so a
 * changed button has to be changed in both.
 */
#include "app/input/bindings.h"

namespace bl::app {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. An empty third text means the row names no pad control.
const std::vector<Binding>& defaultBindings() {
    static const std::vector<Binding> table = {
        {"Walk, drive, ride", "W A S D, arrows", "left stick, D-pad"},
        {"Throttle and brake", "W / S, Up / Down", "left stick, RT / LT"},
        {"Look around", "mouse (right button held)", "right stick"},
        {"Run, nitro", "left Shift", "RB"},
        {"Jump, handbrake", "Space", "A"},
        {"Get in or out, unlock car", "E", "Y"},
        {"Take a pet or uniform", "F", ""},
        {"Throw the ball for the pet", "T", ""},
        {"Swap car", "Tab", ""},
        {"Reset vehicle", "R", ""},
        {"Pause, resume, back", "Escape", "Start, B"},
        {"Confirm a dialog", "Enter", "A"},
        {"Repair: ad, 500 coins, give up", "1, 2, 3", ""},
        {"Restart, main menu", "Backspace, M", ""},
        {"Settings (pause menu)", "O", ""},
        {"Phone (pauses)", "P", ""},
        {"On the phone: a page's buttons, back", "1 to 9, Backspace", ""},
        {"City map (pauses)", "N", ""},
        {"On the map: route, clear, turn", "1 2, 3, H", ""},
        {"Fire: machine gun (held)", "left Ctrl, left mouse button", "X"},
        {"Fire a missile", "Q, right mouse button (let go)", "LB"},
        {"Helicopter throttle up / down", "Space / left Shift", "RT / LT, A / RB"},
        {"Helicopter and boat camera", "C", ""},
        {"Refill (helicopter's reload and repair)", "R", ""},
        {"On-screen buttons", "left click or touch", ""},
        {"Full screen", "F11", ""},
        {"This help", "F1", "Back"},
    };
    return table;
}

// Pad buttons become keyboard keys, so code that reads the key also answers to the pad. Sticks and
// triggers are axes in SDL and do not pass through here.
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
        // Start and B share Escape, matching the table's row for pause, resume and back.
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::F1;
        // The D-pad gives the arrow keys, which the table lists beside W A S D for moving.
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        // Buttons without a case, such as stick presses, give None.
        default:
            return Key::None;
    }
}

}  // namespace bl::app
