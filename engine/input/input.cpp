/*
 * Keeps input in two halves: the live state that the setters change at any moment, and a snapshot
 * of held, pressed and released that the getters read. The setters also latch edges, and
 * beginFrame folds live state and latches into the snapshot, then clears the latches and the
 * accumulated mouse movement. Bound keys, mouse buttons and directly set values are merged per
 * name there for buttons, and at each getAxis call for axes. state and applyState work on the live
 * half, so a captured state has to be applied before the beginFrame that should see it.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace bl {

// The three mouse axis names are interned once here, so getAxis can tell them apart by comparing
// ids.
Input::Input()
    : mouseX_(internName("Mouse X")),
      mouseY_(internName("Mouse Y")),
      scrollWheel_(internName("Mouse ScrollWheel")) {
    bindAxis("Horizontal", Key::A, Key::D);
    // A second binding of the same axis adds to the first; getAxis clamps the sum, so D and Right
    // together still give 1.
    bindAxis("Horizontal", Key::Left, Key::Right);
    bindAxis("Vertical", Key::S, Key::W);
    bindAxis("Vertical", Key::Down, Key::Up);
    bindButton("Fire1", Key::LeftControl);
    bindButtonToMouse("Fire1", 0);
    // The second weapon: the right mouse button, or Q (a gamepad's left shoulder).
    bindButton("Fire2", Key::Q);
    bindButtonToMouse("Fire2", 1);
    bindButton("Jump", Key::Space);
}

void Input::bindAxis(std::string_view axis, Key negative, Key positive) {
    axisBindings_.push_back({internName(axis), negative, positive});
}

// The -1 leaves the mouse half of the binding unused. The name must also be registered, since
// beginFrame only computes buttons listed in buttons_.
void Input::bindButton(std::string_view button, Key key) {
    NameId id = internName(button);
    buttonBindings_.push_back({id, key, -1});
    addButtonName(id);
}

void Input::bindButtonToMouse(std::string_view button, int mouseButton) {
    NameId id = internName(button);
    buttonBindings_.push_back({id, Key::None, mouseButton});
    addButtonName(id);
}

// Keeps one status entry per name, however many bindings share it: Fire1 has a key and a mouse
// button but one entry.
void Input::addButtonName(NameId name) {
    for (const ButtonStatus& b : buttons_) {
        if (b.name == name) return;
    }
    buttons_.push_back({name, false, false, false});
}

// The pointer goes into values_, so it is good only until findOrAdd appends another entry.
Input::Value* Input::find(NameId name) {
    for (Value& v : values_) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

const Input::Value* Input::find(NameId name) const {
    for (const Value& v : values_) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

Input::Value& Input::findOrAdd(NameId name) {
    if (Value* v = find(name)) return *v;
    values_.push_back({name, 0, false, false, false});
    return values_.back();
}

// An edge is latched only when the live state changes, so repeated downs of a held key add
// nothing. Down then up between frames leaves the key up with both latches set, which the next
// frame reads as pressed and released but not held.
void Input::setKey(Key key, bool down) {
    std::size_t i = index(key);
    if (key == Key::None || i >= live_.size()) return;
    if (down && !live_[i]) latchedDown_[i] = true;
    if (!down && live_[i]) latchedUp_[i] = true;
    live_[i] = down;
}

// The value is stored unclamped and stays until it is set again, reset or replaced by applyState;
// getAxis sees it at once, without waiting for beginFrame.
void Input::setAxis(std::string_view name, float value) {
    findOrAdd(internName(name)).value = value;
}

void Input::setButton(std::string_view name, bool down) {
    NameId id = internName(name);
    // Without a status entry beginFrame would not visit this name, and its latches would never be
    // consumed.
    addButtonName(id);
    Value& v = findOrAdd(id);
    if (down && !v.held) v.latchedDown = true;
    if (!down && v.held) v.latchedUp = true;
    v.held = down;
}

void Input::setMouseButton(int button, bool down) {
    if (button < 0 || button > 7) return;
    auto bit = static_cast<std::uint8_t>(1u << button);
    bool live = mouseLive_ & bit;
    if (down && !live) mouseLatchedDown_ |= bit;
    if (!down && live) mouseLatchedUp_ |= bit;
    mouseLive_ = down ? (mouseLive_ | bit) : (mouseLive_ & ~bit);
}

// Movements add up until beginFrame takes the sum, so several small events in one frame are not
// lost.
void Input::addMouseDelta(Vector2 delta, float scroll) {
    mouseDeltaLive_ += delta;
    scrollLive_ += scroll;
}

// Releases go through the latches, so the next frame reports them as ordinary releases. Presses
// already latched are kept, and the pointer position and acceleration are left alone.
void Input::reset() {
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (live_[i]) setKey(static_cast<Key>(i), false);
    }
    for (Value& v : values_) {
        v.value = 0;
        if (v.held) v.latchedUp = true;
        v.held = false;
    }
    for (int b = 0; b < 8; ++b)
        setMouseButton(b, false);
    mouseDeltaLive_ = {};
    scrollLive_ = 0;
}

void Input::beginFrame() {
    Keys previous = held_;
    // Comparing live with the previous frame finds lasting changes; the latches add those that
    // cancelled out. A held key released and pressed again has equal states on both sides, yet
    // reads as released and pressed.
    pressed_ = (live_ & ~previous) | latchedDown_;
    released_ = (~live_ & previous) | latchedUp_;
    held_ = live_;
    latchedDown_.reset();
    latchedUp_.reset();

    std::uint8_t previousMouse = mouseHeld_;
    mousePressed_ = static_cast<std::uint8_t>((mouseLive_ & ~previousMouse) | mouseLatchedDown_);
    mouseReleased_ = static_cast<std::uint8_t>((~mouseLive_ & previousMouse) | mouseLatchedUp_);
    mouseHeld_ = mouseLive_;
    mouseLatchedDown_ = mouseLatchedUp_ = 0;

    mouseDelta_ = mouseDeltaLive_;
    scroll_ = scrollLive_;
    mouseDeltaLive_ = {};
    scrollLive_ = 0;

    // Buttons come after keys and mouse because they are built from the snapshots just computed
    // above.
    for (ButtonStatus& b : buttons_) {
        bool held = false, latchDown = false, latchUp = false;
        for (const ButtonBinding& bind : buttonBindings_) {
            if (bind.button != b.name) continue;
            if (bind.key != Key::None) {
                held |= held_[index(bind.key)];
                latchDown |= pressed_[index(bind.key)];
                latchUp |= released_[index(bind.key)];
            }
            if (bind.mouseButton >= 0) {
                auto bit = static_cast<std::uint8_t>(1u << bind.mouseButton);
                held |= (mouseHeld_ & bit) != 0;
                latchDown |= (mousePressed_ & bit) != 0;
                latchUp |= (mouseReleased_ & bit) != 0;
            }
        }
        if (Value* v = find(b.name)) {
            held |= v->held;
            latchDown |= v->latchedDown;
            latchUp |= v->latchedUp;
            v->latchedDown = v->latchedUp = false;
        }
        // An edge from any one source counts by itself: while LeftControl holds Fire1, a click of
        // mouse button 0 makes it read as pressed again.
        b.pressed = (held && !b.held) || latchDown;
        b.released = (!held && b.held) || latchUp;
        b.held = held;
    }
}

float Input::getAxis(std::string_view name) const {
    NameId id = internName(name);
    if (id == mouseX_) return mouseDelta_.x + (find(id) ? find(id)->value : 0);
    // The sign is flipped, so a movement with y of -4 reads as 4.
    if (id == mouseY_) return -mouseDelta_.y + (find(id) ? find(id)->value : 0);
    if (id == scrollWheel_) return scroll_ + (find(id) ? find(id)->value : 0);
    float keys = 0;
    for (const AxisBinding& b : axisBindings_) {
        if (b.axis != id) continue;
        if (held_[index(b.positive)]) keys += 1;
        if (held_[index(b.negative)]) keys -= 1;
    }
    // Keys are clamped before the direct value is added, so doubled keys cannot outweigh a stick:
    // D and Right with a stick at -0.5 give 1 - 0.5 = 0.5, not 1.
    keys = mathf::clamp(keys, -1, 1);
    const Value* v = find(id);
    return mathf::clamp(keys + (v ? v->value : 0), -1, 1);
}

// Null for a name neither bound nor set directly; the button getters then answer false.
const Input::ButtonStatus* Input::status(std::string_view name) const {
    NameId id = internName(name);
    for (const ButtonStatus& b : buttons_) {
        if (b.name == id) return &b;
    }
    return nullptr;
}

bool Input::getButton(std::string_view name) const {
    const ButtonStatus* b = status(name);
    return b && b->held;
}

// Only the press is taken; held and released stay as they are. It must run after beginFrame, which
// recomputes the presses, and before the code that should miss the key. A bound button loses its
// press even if another source caused it.
void Input::useKeyDown(Key key) {
    std::size_t i = index(key);
    if (key == Key::None || i >= pressed_.size() || !pressed_[i]) return;
    pressed_[i] = false;
    for (const ButtonBinding& bind : buttonBindings_) {
        if (bind.key != key) continue;
        for (ButtonStatus& b : buttons_) {
            if (b.name == bind.button) b.pressed = false;
        }
    }
}

bool Input::getButtonDown(std::string_view name) const {
    const ButtonStatus* b = status(name);
    return b && b->pressed;
}

bool Input::getButtonUp(std::string_view name) const {
    const ButtonStatus* b = status(name);
    return b && b->released;
}

bool Input::getMouseButton(int button) const {
    // The range is tested before the shift, as shifting by a negative or too large count is
    // undefined.
    return button >= 0 && button < 8 && (mouseHeld_ & (1u << button));
}

bool Input::getMouseButtonDown(int button) const {
    return button >= 0 && button < 8 && (mousePressed_ & (1u << button));
}

bool Input::getMouseButtonUp(int button) const {
    return button >= 0 && button < 8 && (mouseReleased_ & (1u << button));
}

// Call it before beginFrame, which clears the latches and deltas copied here.
Input::State Input::state() const {
    State s;
    s.keys = live_;
    s.keysPressed = latchedDown_;
    s.keysReleased = latchedUp_;
    for (const Value& v : values_) {
        // Axes at zero are left out; applyState zeroes every value first, so a missing name means
        // 0.
        if (v.value != 0) s.axes.emplace_back(nameText(v.name), v.value);
        if (v.held) s.buttons.emplace_back(nameText(v.name), true);
        if (v.latchedDown) s.buttonsPressed.push_back(nameText(v.name));
        if (v.latchedUp) s.buttonsReleased.push_back(nameText(v.name));
    }
    s.mouse = mousePosition_;
    s.mouseButtons = mouseLive_;
    s.mousePressed = mouseLatchedDown_;
    s.mouseReleased = mouseLatchedUp_;
    s.mouseDelta = mouseDeltaLive_;
    s.scroll = scrollLive_;
    s.acceleration = acceleration_;
    return s;
}

namespace {

// Moves a switch from `was` to `now`; with both edges fed, it first goes over and back, so the
// frame sees the same quick press and release.
template <class Set>
void feedEdges(bool was, bool now, bool pressed, bool released, Set set) {
    // With `was` up, `now` down and both edges, the calls are down, up, down: both latches are set
    // and the switch ends down.
    if (pressed && released) {
        set(!was);
        set(was);
    }
    set(now);
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void Input::applyState(const State& s) {
    // Starts at 1 because index 0 is Key::None, which setKey ignores.
    for (std::size_t i = 1; i < live_.size(); ++i) {
        auto key = static_cast<Key>(i);
        feedEdges(live_[i], s.keys[i], s.keysPressed[i], s.keysReleased[i],
                  [&](bool down) { setKey(key, down); });
    }
    std::vector<std::string> held;
    for (const auto& [name, down] : s.buttons) {
        if (down) held.push_back(name);
    }
    // Every button that is held now, is to be held, or has an edge to replay.
    std::vector<std::string> names = held;
    // Buttons held here but absent from `s` must be visited too, or they would stay down.
    for (const Value& v : values_) {
        if (v.held) names.push_back(nameText(v.name));
    }
    names.insert(names.end(), s.buttonsPressed.begin(), s.buttonsPressed.end());
    names.insert(names.end(), s.buttonsReleased.begin(), s.buttonsReleased.end());
    // std::unique drops only neighbouring duplicates, hence the sort; each name is then fed once,
    // though it may be both held and pressed.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names) {
        // Looked up afresh for each name, as setButton may grow values_ and move its entries.
        const Value* v = find(internName(name));
        bool was = v && v->held;
        feedEdges(was, listed(held, name), listed(s.buttonsPressed, name),
                  listed(s.buttonsReleased, name), [&](bool down) { setButton(name, down); });
    }
    for (Value& v : values_)
        v.value = 0;
    for (const auto& [name, value] : s.axes)
        setAxis(name, value);
    mousePosition_ = s.mouse;
    for (int b = 0; b < 8; ++b) {
        auto bit = static_cast<std::uint8_t>(1u << b);
        feedEdges(mouseLive_ & bit, s.mouseButtons & bit, s.mousePressed & bit,
                  s.mouseReleased & bit, [&](bool down) { setMouseButton(b, down); });
    }
    // Assigned rather than added, so movement gathered before the call is discarded.
    mouseDeltaLive_ = s.mouseDelta;
    scrollLive_ = s.scroll;
    acceleration_ = s.acceleration;
}

}  // namespace bl
