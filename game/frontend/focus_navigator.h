#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/input/key.h"
#include "engine/math/vector2.h"

namespace game {

// Keyboard and gamepad reach every on-screen control of a front-end screen: the arrows (or the
// D-pad) move a focus ring to the nearest control in that direction that a finger could press
// now, Enter or Space (gamepad A) presses it, Left and Right move a focused slider or step a
// focused drop-down through its options, and Escape
// (gamepad B) presses the screen's back button, the first of `backTargets` a finger could
// press. A press takes exactly the path a touch does.
class FocusNavigator : public bl::Component {
  public:
    enum class Direction { Up, Down, Left, Right };

    // Escape presses the first of these that is pressable; the order is the preference (the
    // back button of a dialog before the screen's own).
    std::vector<bl::Ref<bl::GameObject>> backTargets;
    // Where the focus goes first when nothing is focused, in order of preference.
    std::vector<bl::Ref<bl::GameObject>> firstFocus;
    float sliderStep = 0.1f;

    // A finger could press the control on `o` now: shown, interactable, not under a dialog.
    static bool Pressable(const bl::GameObject& o);
    // Every control a finger could press now, in reading order (top to bottom, left to right).
    std::vector<bl::GameObject*> Candidates() const;
    // The control focused now (kept up to date: a focus under a new dialog moves).
    bl::GameObject* Focused();
    void Move(Direction d);
    // Presses the focused control; false when there is none.
    bool Submit();
    // Presses the first pressable back target; false when there is none.
    bool Back();

    void update() override;

  private:
    bl::GameObject* refocus();
    bl::Vector2 centreOf(const bl::GameObject& o) const;
    bl::Vector2 lastFocus_{-1, -1};
};

}  // namespace game
