#pragma once

#include <functional>
#include <string>

#include "content/ui/ui_kit.h"

namespace content::menu {

// A canvas of a front-end screen: laid out for landscape, it keeps the whole layout in view on
// any screen, a portrait one included.
bl::GameObject& screenCanvas(bl::World& world, const std::string& name, int sortingOrder);

// A dialogue on a dimmed full-screen backdrop that catches every touch behind it, with a title
// and a round close button at its top right ("<name>/Panel/CloseButton"); built hidden. The
// returned object is the backdrop; its "Panel" child holds the contents.
struct Dialog {
    bl::GameObject* root;
    bl::GameObject* panel;
    bl::Button* close;
};
Dialog dialog(bl::GameObject& parent, const std::string& name, const std::string& title,
              bl::Vector2 size);

// A square button with an icon drawn by the renderer and a caption under the icon.
bl::Button& iconButton(bl::GameObject& parent, const std::string& name, const std::string& icon,
                       const std::string& caption, ui::Place place,
                       bl::Color color = ui::palette::button);

// A counter pill at the top of a screen: an icon, the amount and a "+" button.
struct Counter {
    bl::Text* amount;
    bl::Button* plus;
};
Counter counter(bl::GameObject& parent, const std::string& name, const std::string& icon,
                ui::Place place);

// Adds a click listener that runs `fn` while `target` lives.
template <class T>
void onClick(bl::Button& button, T& target, void (T::*fn)()) {
    bl::Ref<T> self(&target);
    button.onClick.add([self, fn] {
        if (self) (self.get()->*fn)();
    });
}
void onClick(bl::Button& button, std::function<void()> fn);
// Shows `show` and hides `hide` when clicked (a panel's own open and close bindings).
void toggles(bl::Button& button, bl::GameObject* show, bl::GameObject* hide);

}  // namespace content::menu
