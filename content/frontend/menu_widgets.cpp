/*
 * Assembles the larger front-end widgets from the basic pieces of the UI kit and binds clicks to
 * them. The builders create objects under the given parent and return references or plain pointers
 * to the parts a caller fills or wires later; the scene tree keeps the objects. Apart from
 * `toggles` and `onClick`, nothing here attaches behaviour to a button.
 */
#include "content/frontend/menu_widgets.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/frontend/keep_clear_of_banners.h"

namespace content::menu {

bl::GameObject& screenCanvas(bl::World& world, const std::string& name, int sortingOrder) {
    bl::GameObject& root = ui::canvas(world, name, sortingOrder);
    root.getComponent<bl::Canvas>()->expand = true;
    return root;
}

Dialog dialog(bl::GameObject& parent, const std::string& name, const std::string& title,
              bl::Vector2 size) {
    bl::GameObject& root = ui::layer(parent, name);
    auto& dim = root.addComponent<bl::Image>();
    dim.color = {0, 0, 0, 0.6f};
    root.addComponent<bl::CanvasGroup>();
    bl::GameObject& panel = ui::panel(root, "Panel", {{0.5f, 0.5f}, {0, 10}, size}, title);
    // No listener is attached here: the caller binds the close button through the returned struct.
    bl::Button& close =
        ui::button(panel, "CloseButton", "", {{1, 0}, {18, -18}, {64, 64}}, ui::palette::decline);
    ui::image(close.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {30, 30}}, ui::palette::text,
              "icon_close")
        .raycastTarget = false;
    root.setActive(false);
    return {&root, &panel, &close};
}

bl::Button& iconButton(bl::GameObject& parent, const std::string& name, const std::string& icon,
                       const std::string& caption, ui::Place place, bl::Color color) {
    bl::Button& b = ui::button(parent, name, "", place, color);
    // Sizes follow the shorter side, so the icon fits a button that is not square. A 100 by 120
    // button gives side 100: a 50-wide icon 12 below the top, and a caption 28 high in size 18.
    const float side = std::min(place.size.x, place.size.y);
    ui::image(b.gameObject(), "Icon", {{0.5f, 0}, {0, side * 0.12f}, {side * 0.5f, side * 0.5f}},
              ui::palette::text, icon)
        .raycastTarget = false;
    if (!caption.empty()) {
        ui::label(b.gameObject(), "Label", caption,
                  {{0.5f, 1}, {0, -side * 0.08f}, {place.size.x - 8, side * 0.28f}}, side * 0.18f);
    }
    return b;
}

Counter counter(bl::GameObject& parent, const std::string& name, const std::string& icon,
                ui::Place place) {
    bl::GameObject& pill = ui::rect(parent, name, place, bl::Color{0.02f, 0.05f, 0.12f, 0.75f});
    pill.getComponent<bl::Image>()->sprite = "pill";
    // Counters stand at the top edge, where a top banner may come over them.
    pill.addComponent<game::KeepClearOfBanners>();
    // The parts scale with the pill's height. At 200 by 40 the icon is 44 wide and hangs 6 over
    // the left edge, the plus is 36 wide and hangs 4 over the right, and the amount gets 200 - 80
    // = 120 between them.
    const float h = place.size.y;
    ui::image(pill, "Icon", {{0, 0.5f}, {-h * 0.15f, 0}, {h * 1.1f, h * 1.1f}}, bl::Color::white(),
              icon)
        .raycastTarget = false;
    bl::Text& amount =
        ui::label(pill, "Amount", "0", {{0.5f, 0.5f}, {0, 0}, {place.size.x - 2 * h, h}}, h * 0.55f,
                  ui::palette::text);
    amount.bold = true;
    bl::Button& plus =
        ui::button(pill, "Plus", "+", {{1, 0.5f}, {h * 0.1f, 0}, {h * 0.9f, h * 0.9f}},
                   ui::palette::accept, h * 0.6f);
    return {&amount, &plus};
}

// Unlike the member-function overload, this one has no target to test, so `fn` must itself guard
// what it captures.
void onClick(bl::Button& button, std::function<void()> fn) {
    button.onClick.add(std::move(fn));
}

void toggles(bl::Button& button, bl::GameObject* show, bl::GameObject* hide) {
    bl::Ref<bl::GameObject> on(show), off(hide);
    // Hiding comes first, so an object passed as both ends up shown. A panel that is gone by the
    // time of the click is skipped.
    button.onClick.add([on, off] {
        if (off) off->setActive(false);
        if (on) on->setActive(true);
    });
}

}  // namespace content::menu
