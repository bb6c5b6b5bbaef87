#include "game/gameplay/hud_key_bindings.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {

void HudKeyBindings::bind(std::vector<bl::Key> keys, std::string inputButton,
                          std::vector<bl::Ref<bl::GameObject>> targets) {
    bindings.push_back({std::move(keys), std::move(inputButton), std::move(targets)});
}

std::size_t HudKeyBindings::missingTargets() const {
    std::size_t missing = 0;
    for (const Binding& b : bindings) {
        for (const bl::Ref<bl::GameObject>& target : b.targets)
            missing += !target;
    }
    return missing;
}

bl::GameObject* HudKeyBindings::pressable(const Binding& binding) const {
    bl::UiSystem& ui = engine().ui();
    for (const bl::Ref<bl::GameObject>& target : binding.targets) {
        bl::GameObject* o = target.get();
        if (!o || !o->activeInHierarchy() || !ui.visible(*o)) continue;
        const auto* button = o->getComponent<bl::Button>();
        const auto* rect = o->getComponent<bl::RectTransform>();
        if (!button || !button->isInteractable() || !rect) continue;
        // A panel drawn over the button (a dialog) takes the touch, and so the key.
        const bl::Graphic* top = ui.hitTest(ui.screenRect(*rect).center());
        if (top && top->transform().isChildOf(o->transform())) return o;
    }
    return nullptr;
}

void HudKeyBindings::update() {
    const bl::Input& in = engine().input();
    // Pick every target first: a click may show or hide the buttons of a later binding, and
    // one press must not fall through to them in the same frame.
    std::vector<bl::GameObject*> pressed;
    for (const Binding& b : bindings) {
        bool down = !b.inputButton.empty() && in.getButtonDown(b.inputButton);
        for (bl::Key k : b.keys)
            down = down || in.getKeyDown(k);
        if (!down) continue;
        if (bl::GameObject* target = pressable(b)) pressed.push_back(target);
    }
    for (bl::GameObject* target : pressed)
        engine().ui().click(*target);
}

}  // namespace game
