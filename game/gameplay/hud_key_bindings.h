#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/key.h"

namespace game {

// Keyboard keys and gamepad buttons press the on-screen buttons they stand for, so a press
// takes exactly the path a touch does (advertisements and analytics included) and nothing is
// reachable only by touch. Each binding lists its on-screen buttons in order of preference;
// the first that a finger could press now (shown, interactable, not under a dialog) takes it.
class HudKeyBindings : public bl::Component {
  public:
    struct Binding {
        std::vector<bl::Key> keys;
        std::string inputButton;  // a named input button a gamepad feeds; may be empty
        std::vector<bl::Ref<bl::GameObject>> targets;
    };
    std::vector<Binding> bindings;

    void bind(std::vector<bl::Key> keys, std::string inputButton,
              std::vector<bl::Ref<bl::GameObject>> targets);
    // How many bound buttons are absent: a scene built whole has none.
    std::size_t missingTargets() const;

    // The first target of `binding` that a finger could press now, or null.
    bl::GameObject* pressable(const Binding& binding) const;

    void update() override;
};

}  // namespace game
