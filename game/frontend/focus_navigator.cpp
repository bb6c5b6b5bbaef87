/*
 * Lets the keyboard work the menus by moving the UI system's focus between controls that a touch
 * could press at that moment. update() reads the keys and hands them to Back(), Submit(), Move()
 * or the focused slider or drop-down. These rely on Focused(), which replaces a focus that can no
 * longer be pressed through refocus(), except Back(), which tries its own targets. lastFocus_
 * carries the last focused place across such changes.
 */
#include "game/frontend/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace game {

namespace {

// Screen y grows downwards, so Up is -1.
bl::Vector2 along(FocusNavigator::Direction d) {
    switch (d) {
        case FocusNavigator::Direction::Up:
            return {0, -1};
        case FocusNavigator::Direction::Down:
            return {0, 1};
        case FocusNavigator::Direction::Left:
            return {-1, 0};
        case FocusNavigator::Direction::Right:
            return {1, 0};
    }
    return {0, 0};
}

// True while some input field has the focus; update() then leaves every key to the typing.
bool typing(const bl::World& world) {
    for (const bl::InputField* f : world.findObjectsOfType<bl::InputField>()) {
        if (f->focused) return true;
    }
    return false;
}

}  // namespace

bool FocusNavigator::Pressable(const bl::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    bl::UiSystem& ui = bl::Engine::current().ui();
    if (!ui.visible(o)) return false;
    const auto* control = o.getComponent<bl::Selectable>();
    const auto* rect = o.getComponent<bl::RectTransform>();
    if (!control || !control->isInteractable() || !rect) return false;
    // A panel drawn over the control (a dialog) takes the touch, and so the key.
    const bl::Graphic* top = ui.hitTest(ui.screenRect(*rect).center());
    // The topmost graphic at the control's centre must be the control's own or lie beneath it in
    // the hierarchy, such as its label.
    return top && top->transform().isChildOf(o.transform());
}

bl::Vector2 FocusNavigator::centreOf(const bl::GameObject& o) const {
    const auto* rect = o.getComponent<bl::RectTransform>();
    return rect ? engine().ui().screenRect(*rect).center() : bl::Vector2{};
}

std::vector<bl::GameObject*> FocusNavigator::Candidates() const {
    std::vector<bl::GameObject*> out;
    for (bl::Selectable* s : gameObject().world().findObjectsOfType<bl::Selectable>()) {
        bl::GameObject& o = s->gameObject();
        // An object carrying several selectables is listed once.
        if (std::find(out.begin(), out.end(), &o) == out.end() && Pressable(o)) out.push_back(&o);
    }
    // Reading order: centres more than 1 unit apart in y are sorted top to bottom, the others left
    // to right.
    std::stable_sort(out.begin(), out.end(), [this](bl::GameObject* a, bl::GameObject* b) {
        bl::Vector2 pa = centreOf(*a), pb = centreOf(*b);
        if (std::fabs(pa.y - pb.y) > 1) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return out;
}

// Picks a new focus: the first pressable entry of firstFocus, else the control nearest the last
// focused place, else the first in reading order. With nothing pressable the focus is cleared and
// null returned.
bl::GameObject* FocusNavigator::refocus() {
    bl::UiSystem& ui = engine().ui();
    for (const auto& preferred : firstFocus) {
        if (preferred && Pressable(*preferred)) {
            ui.setFocused(preferred.get());
            return preferred.get();
        }
    }
    std::vector<bl::GameObject*> all = Candidates();
    if (all.empty()) {
        ui.setFocused(nullptr);
        return nullptr;
    }
    bl::GameObject* best = all.front();
    // A negative x means there is no remembered place to measure from.
    if (lastFocus_.x >= 0) {
        float bestDistance = std::numeric_limits<float>::max();
        for (bl::GameObject* o : all) {
            bl::Vector2 d = centreOf(*o) - lastFocus_;
            float distance = d.x * d.x + d.y * d.y;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = o;
            }
        }
    }
    ui.setFocused(best);
    return best;
}

// Not a plain getter: it records the place of a valid focus and may move the focus when the old
// one is hidden, disabled or covered.
bl::GameObject* FocusNavigator::Focused() {
    bl::GameObject* f = engine().ui().focused();
    if (f && Pressable(*f)) {
        lastFocus_ = centreOf(*f);
        return f;
    }
    return refocus();
}

void FocusNavigator::Move(Direction d) {
    bl::GameObject* from = Focused();
    if (!from) return;
    const bl::Vector2 dir = along(d);
    const bl::Vector2 origin = centreOf(*from);
    bl::GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (bl::GameObject* o : Candidates()) {
        if (o == from) continue;
        bl::Vector2 v = centreOf(*o) - origin;
        float ahead = v.x * dir.x + v.y * dir.y;
        // Controls behind, level with or barely ahead of the focus are no candidates, so a move at
        // the edge keeps the focus where it is.
        if (ahead <= 1) continue;
        // The sideways distance from the line of travel.
        float aside = std::fabs(v.x * dir.y - v.y * dir.x);
        // Straight ahead wins over nearer but far to the side.
        float score = ahead + 2.5f * aside;
        // For example, a control 100 ahead and in line scores 100 and beats one 60 ahead and 40
        // aside, which scores 60 + 2.5 × 40 = 160.
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (best) {
        engine().ui().setFocused(best);
        lastFocus_ = centreOf(*best);
    }
}

// If the old focus has gone, this clicks the control that Focused() has just chosen instead.
bool FocusNavigator::Submit() {
    bl::GameObject* f = Focused();
    return f && engine().ui().click(*f);
}

bool FocusNavigator::Back() {
    for (const auto& target : backTargets) {
        // Order matters: only the first pressable target is clicked, even if that click returns
        // false.
        if (target && Pressable(*target)) return engine().ui().click(*target);
    }
    return false;
}

void FocusNavigator::update() {
    const bl::Input& in = engine().input();
    if (typing(gameObject().world())) return;
    if (in.getKeyDown(bl::Key::Escape)) {
        Back();
        return;
    }
    if (in.getKeyDown(bl::Key::Enter) || in.getKeyDown(bl::Key::Space)) {
        Submit();
        return;
    }
    // Asked for on each frame that gets this far, so a lost focus is replaced without waiting for
    // a key.
    bl::GameObject* f = Focused();
    auto* slider = f ? f->getComponent<bl::Slider>() : nullptr;
    auto* choice = f ? f->getComponent<bl::Dropdown>() : nullptr;
    const float range = slider ? slider->maxValue - slider->minValue : 0;
    // Left and Right step a focused drop-down through its options, round and round.
    auto step = [choice](int by) {
        const int n = static_cast<int>(choice->options.size());
        // Wraps both ways: with 4 options, stepping -1 from 0 gives (-1 + 4) % 4 = 3.
        if (n > 0) choice->setValue(((choice->value() + by) % n + n) % n);
    };
    if (in.getKeyDown(bl::Key::Left)) {
        if (slider) {
            // sliderStep is a fraction of the slider's range. A focused slider or drop-down keeps
            // Left and Right for itself, so only Up and Down move away from it.
            slider->setValue(slider->value() - sliderStep * range);
        } else if (choice) {
            step(-1);
        } else {
            Move(Direction::Left);
        }
    } else if (in.getKeyDown(bl::Key::Right)) {
        if (slider) {
            slider->setValue(slider->value() + sliderStep * range);
        } else if (choice) {
            step(1);
        } else {
            Move(Direction::Right);
        }
    } else if (in.getKeyDown(bl::Key::Up)) {
        Move(Direction::Up);
    } else if (in.getKeyDown(bl::Key::Down)) {
        Move(Direction::Down);
    }
}

}  // namespace game
