/*
 * Each SDL event enters through handle, which turns it into key states, mouse state and named axes
 * on the engine's Input. Mouse and touch meet in pointerDown, pointerMove and pointerUp, so
 * widgets see one pointer whichever device moved it. Keyboard and pads keep separate records of
 * what they hold, and a key counts as down while either record holds it. Stick and trigger values
 * are stored one axis at a time, and applySticks then works out the axes again from the whole set.
 * releaseAll clears these records together with the engine's own input, because a stale record
 * would press its key again at the next event.
 */
#include "app/input/input_mapper.h"

#include <algorithm>
#include <cmath>

#include "app/input/bindings.h"
#include "app/input/key_map.h"
#include "app/ui/dropdown_list.h"
#include "app/ui/text_entry.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace bl::app {

namespace {

// SDL numbers the middle button 2 and the right one 3, while the engine wants right 1 and middle
// 2, so those two can't come from subtracting one. Further buttons do: SDL's 4 becomes 3, and 8
// becomes 7. Above 8 the result is -1.
int mouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton <= 8 ? sdlButton - 1 : -1;
    }
}

// A stick's two axes with the dead zone taken out and the rest stretched back to 0..1.
Vector2 shaped(float x, float y, float deadZone) {
    // The dead zone applies to the stick's distance from the centre, not to each axis, so the
    // direction is kept. With a dead zone of 0.2, (0.6, 0) has length 0.6 and comes out as (0.5,
    // 0). A corner reading of (1, 1) is capped at length 1, about (0.71, 0.71). The early return
    // also keeps a centred stick from dividing by zero.
    float m = std::sqrt(x * x + y * y);
    if (m <= deadZone) return {};
    float k = std::min(1.0f, (m - deadZone) / (1 - deadZone)) / m;
    return {x * k, y * k};
}

}  // namespace

InputMapper::InputMapper(Engine& engine) : engine_(engine) {}

InputMapper::~InputMapper() {
    // Pads unplugged earlier have already left the list, so none is closed twice.
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k = keyFromScancode(e.key.keysym.scancode);
            bool down = e.type == SDL_KEYDOWN;
            // A focused field gets the first look at a press, repeats included, so holding
            // Backspace can keep deleting. Releases skip the field, so a key pressed before it
            // took the focus is still let go.
            if (down && TextEntry::key(engine_, k)) return;
            // Auto-repeat presses stop here; the key is already down.
            if (!down || !e.key.repeat) key(k, down);
            break;
        }
        case SDL_TEXTINPUT:
            TextEntry::type(engine_, e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as a mouse event under this id. The finger cases below
            // handle touches, so letting these through would count each one twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointerMove(
                Vector2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} *
                    pixelScale_,
                Vector2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)} *
                    pixelScale_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Vector2 at = Vector2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} *
                         pixelScale_;
            int b = mouseButtonIndex(e.button.button);
            if (b == 0) {
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    pointerDown(at);
                } else {
                    pointerUp(at);
                }
            } else {
                engine_.input().setMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            engine_.input().addMouseDelta({}, notches * kScrollPerNotch);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions arrive as fractions of the window: x 0.5 on a 1280 pixel wide
            // screen is 640.
            Vector2 at{e.tfinger.x * screen_.x, e.tfinger.y * screen_.y};
            // The first finger down owns the pointer until it lifts. Others are ignored meanwhile,
            // and lifting one of them doesn't release the button.
            if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                pointerDown(at);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    pointerMove(at, {e.tfinger.dx * screen_.x, e.tfinger.dy * screen_.y});
                } else if (e.type == SDL_FINGERUP) {
                    fingerDown_ = false;
                    pointerUp(at);
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, while the removal event carries an
            // instance id; the two can't be swapped. SDL sends button and axis events just for
            // pads that have been opened.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(c);
                logInfo("gamepad connected: ", SDL_GameControllerName(c));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
            if (!c) break;
            std::erase(controllers_, c);
            SDL_GameControllerClose(c);
            logInfo("gamepad disconnected");
            // Held counts and axes are shared by the pads, so what the lost one was holding can't
            // be picked out. Everything is let go instead, keyboard keys included.
            releaseAll();
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                      e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The range is lopsided: -32768 / 32767 falls just below -1, hence the lower limit.
            padAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis),
                    std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f));
            break;
        default:
            break;
    }
}

void InputMapper::key(Key k, bool down) {
    if (k == Key::None) return;
    auto i = static_cast<std::size_t>(k);
    keyboard_[i] = down;
    engine_.input().setKey(k, keyboard_[i] || padHeld_[i] > 0);
}

void InputMapper::padButton(SDL_GameControllerButton button, bool down) {
    Key k = keyForPadButton(button);
    if (k == Key::None) return;
    auto i = static_cast<std::size_t>(k);
    // This is a count because two pads can hold the same key: the first release takes it from 2 to
    // 1 and the key stays down. A release that arrives after releaseAll finds 0 and must stay
    // there; at -1, the next press would only reach 0 and be lost.
    padHeld_[i] = std::max(0, padHeld_[i] + (down ? 1 : -1));
    engine_.input().setKey(k, keyboard_[i] || padHeld_[i] > 0);
}

void InputMapper::padAxis(SDL_GameControllerAxis axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    axes_[static_cast<std::size_t>(axis)] = value;
    applySticks();
}

void InputMapper::applySticks() {
    auto axis = [this](SDL_GameControllerAxis a) { return axes_[static_cast<std::size_t>(a)]; };
    Vector2 left =
        shaped(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY), kDeadZone);
    Vector2 right =
        shaped(axis(SDL_CONTROLLER_AXIS_RIGHTX), axis(SDL_CONTROLLER_AXIS_RIGHTY), kDeadZone);
    // Triggers rest at 0 and pull to 1; a light touch is ignored like a stick's.
    auto trigger = [this](SDL_GameControllerAxis a) {
        float v = axes_[static_cast<std::size_t>(a)];
        // A trigger at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Equal pulls on both triggers cancel out
        // in the throttle.
        return v <= kDeadZone ? 0.0f : (v - kDeadZone) / (1 - kDeadZone);
    };
    float throttle =
        trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    Input& input = engine_.input();
    // Sticks push up as negative y; the game's "Vertical" and "Mouse Y" are positive up.
    input.setAxis("Horizontal", left.x);
    // Stick and triggers add up, so full stick and full right trigger make 2, cut back to 1.
    input.setAxis("Vertical", std::clamp(-left.y + throttle, -1.0f, 1.0f));
    // The helicopter's throttle lever reads the triggers on their own.
    input.setAxis("Lift", throttle);
    float look = kStickLookPixels * kLookPerPixel;
    input.setAxis("Mouse X", right.x * look);
    input.setAxis("Mouse Y", -right.y * look);
}

void InputMapper::pointerDown(Vector2 at) {
    Input& input = engine_.input();
    input.setMousePosition(at);
    // The text field hears of the press even when a drop-down list then takes it. In that case
    // button 0 never goes down, so widgets under the list don't react.
    TextEntry::press(engine_, at);
    if (DropdownList::press(engine_, at)) return;
    input.setMouseButton(0, true);
}

void InputMapper::pointerMove(Vector2 at, Vector2 delta) {
    Input& input = engine_.input();
    input.setMousePosition(at);
    input.addMouseDelta(delta * kLookPerPixel);
}

void InputMapper::pointerUp(Vector2 at) {
    engine_.input().setMousePosition(at);
    engine_.input().setMouseButton(0, false);
}

void InputMapper::releaseAll() {
    // The pads stay open. A finger still on the glass is ignored until a new touch begins.
    keyboard_.reset();
    padHeld_.fill(0);
    axes_.fill(0);
    fingerDown_ = false;
    engine_.input().reset();
}

}  // namespace bl::app
