#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/name_id.h"
#include "engine/input/key.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace bl {

// This frame's input as the scripts read it, fed by the platform (keyboard, mouse, gamepad),
// by scripted play or by a replay. Feeding may happen any time between frames; the engine calls
// beginFrame at the start of each frame, which fixes what was pressed and released since the
// last one (a key pressed and released between two frames still counts as pressed once).
//
// Named axes combine keys bound to them (-1, 0 or 1, no smoothing) with a value set directly
// (a gamepad stick, a touch stick), clamped to -1..1; "Mouse X", "Mouse Y" and
// "Mouse ScrollWheel" are unclamped deltas. Named buttons ("Fire1", "Jump") combine bound keys
// and mouse buttons with a value set directly.
class Input {
  public:
    Input();

    bool getKey(Key key) const { return held_[index(key)]; }
    bool getKeyDown(Key key) const { return pressed_[index(key)]; }
    bool getKeyUp(Key key) const { return released_[index(key)]; }
    float getAxis(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    // Pointer position in screen pixels, origin top-left.
    Vector2 mousePosition() const { return mousePosition_; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    // Device tilt in g (x right, y up, z toward the player); (0, -1, 0) held upright and level.
    Vector3 acceleration() const { return acceleration_; }

    void setKey(Key key, bool down);
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool down);
    void setMousePosition(Vector2 position) { mousePosition_ = position; }
    void setMouseButton(int button, bool down);
    void addMouseDelta(Vector2 delta, float scroll = 0);
    void setAcceleration(Vector3 a) { acceleration_ = a; }
    // Everything up, every axis at rest.
    void reset();
    // A screen that answered this frame's press of `key` (a full-screen ad closing on Escape)
    // takes it: for the rest of the frame neither the key nor a button it drives reads as
    // pressed, so the screen underneath does not answer it too.
    void useKeyDown(Key key);

    // Key bindings of axes and buttons (the defaults are listed in the README).
    void bindAxis(std::string_view axis, Key negative, Key positive);
    void bindButton(std::string_view button, Key key);
    void bindButtonToMouse(std::string_view button, int mouseButton);

    void beginFrame();

    // The raw state the feeders set, for recording and replay. The edges are those fed since
    // the last frame began, so a press and release between two frames (a quick tap) survives.
    struct State {
        std::bitset<static_cast<std::size_t>(Key::Count)> keys;
        std::bitset<static_cast<std::size_t>(Key::Count)> keysPressed, keysReleased;
        std::vector<std::pair<std::string, float>> axes;
        std::vector<std::pair<std::string, bool>> buttons;
        std::vector<std::string> buttonsPressed, buttonsReleased;
        Vector2 mouse;
        std::uint8_t mouseButtons = 0;
        std::uint8_t mousePressed = 0, mouseReleased = 0;
        Vector2 mouseDelta;
        float scroll = 0;
        Vector3 acceleration;
    };
    State state() const;
    // Feeds `s` as if it had been fed since the last frame: a key or button pressed and released
    // in between is pressed and released again; one held throughout shows no edge.
    void applyState(const State& s);

  private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    struct AxisBinding {
        NameId axis;
        Key negative;
        Key positive;
    };
    struct ButtonBinding {
        NameId button;
        Key key;
        int mouseButton;  // -1: none
    };
    struct Value {
        NameId name;
        float value;
        bool held;
        bool latchedDown;
        bool latchedUp;
    };
    struct ButtonStatus {
        NameId name;
        bool held;
        bool pressed;
        bool released;
    };
    Value* find(NameId name);
    const Value* find(NameId name) const;
    Value& findOrAdd(NameId name);
    const ButtonStatus* status(std::string_view name) const;
    void addButtonName(NameId name);

    using Keys = std::bitset<static_cast<std::size_t>(Key::Count)>;
    Keys live_, latchedDown_, latchedUp_, held_, pressed_, released_;
    std::vector<AxisBinding> axisBindings_;
    std::vector<ButtonBinding> buttonBindings_;
    std::vector<Value> values_;          // axes and buttons set directly
    std::vector<ButtonStatus> buttons_;  // every known button, as of this frame
    Vector2 mousePosition_;
    std::uint8_t mouseLive_ = 0, mouseLatchedDown_ = 0, mouseLatchedUp_ = 0;
    std::uint8_t mouseHeld_ = 0, mousePressed_ = 0, mouseReleased_ = 0;
    Vector2 mouseDeltaLive_, mouseDelta_;
    float scrollLive_ = 0, scroll_ = 0;
    Vector3 acceleration_{0, -1, 0};
    NameId mouseX_, mouseY_, scrollWheel_;
};

}  // namespace bl
