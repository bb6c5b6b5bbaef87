#pragma once

#include <array>
#include <bitset>
#include <vector>

#include <SDL.h>

#include "engine/input/key.h"
#include "engine/math/vector2.h"

namespace bl {
class Engine;
}

namespace bl::app {

// Turns SDL's events into the engine's input: keys, the mouse (position in drawable pixels,
// buttons 0 left, 1 right, 2 middle, motion and wheel on the "Mouse X", "Mouse Y" and
// "Mouse ScrollWheel" axes), touches (the first finger acts as the mouse, so a touch on a
// widget presses, drags and releases it), and gamepads through SDL's game-controller API (the
// left stick and triggers on "Horizontal" and "Vertical", the right stick on the look axes,
// buttons on keys; see bindings.h). While an input field has the focus, keys and typed text go
// to it. An open drop-down list takes the next press.
class InputMapper {
  public:
    // Mouse and touch motion reaches the look axes at this many units per pixel, the usual
    // sensitivity; a wheel notch is 0.1 on "Mouse ScrollWheel".
    static constexpr float kLookPerPixel = 0.1f;
    static constexpr float kScrollPerNotch = 0.1f;
    // A full right stick turns the view as fast as this many pixels of mouse motion a frame.
    static constexpr float kStickLookPixels = 6;
    // Stick travel ignored around the centre.
    static constexpr float kDeadZone = 0.2f;

    explicit InputMapper(Engine& engine);
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // Drawable pixels per window coordinate (2 on a high-density screen), and the drawable
    // size that touch positions (0..1) are scaled to.
    void setPixelScale(float scale) { pixelScale_ = scale; }
    void setScreenSize(Vector2 pixels) { screen_ = pixels; }

    void handle(const SDL_Event& event);
    // Lets go of every key, button and stick (the window lost the focus).
    void releaseAll();

  private:
    void key(Key key, bool down);
    void padButton(SDL_GameControllerButton button, bool down);
    void padAxis(SDL_GameControllerAxis axis, float value);
    void pointerDown(Vector2 screen);
    void pointerMove(Vector2 screen, Vector2 delta);
    void pointerUp(Vector2 screen);
    void applySticks();

    Engine& engine_;
    float pixelScale_ = 1;
    Vector2 screen_{1280, 720};
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::bitset<kKeys> keyboard_;
    std::array<int, kKeys> padHeld_{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace bl::app
