/*
 * Lays out the rows of an open drop-down and picks from those same rectangles when pressed, so a
 * row's place in the list is the value it sets. A press closes each expanded drop-down, hit or
 * missed.
 */
#include "app/ui/dropdown_list.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_system.h"

namespace bl::app {

std::vector<Rect> DropdownList::optionRects(const UiSystem& ui, const Dropdown& dropdown) {
    std::vector<Rect> out;
    const RectTransform* rt = dropdown.getComponent<RectTransform>();
    if (!rt || !dropdown.expanded) return out;
    Rect control = ui.screenRect(*rt);
    float rows = static_cast<float>(dropdown.options.size());
    // On a screen 720 high, a control at 500 that is 40 high fits four rows below, ending at 700.
    // At 600 they would end at 800, so they run from 440 to 600 instead.
    bool below = control.y + control.height * (1 + rows) <= ui.screenSize().y;
    for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
        float index = static_cast<float>(i);
        float y = below ? control.y + control.height * (1 + index)
                        : control.y - control.height * (rows - index);
        out.push_back({control.x, y, control.width, control.height});
    }
    return out;
}

bool DropdownList::press(Engine& engine, Vector2 screen) {
    bool used = false;
    for (Dropdown* d : engine.world().findObjectsOfType<Dropdown>()) {
        if (!d->expanded) continue;
        used = true;
        std::vector<Rect> rows = optionRects(engine.ui(), *d);
        // Closed only after the rows are taken, as a closed drop-down has none.
        d->expanded = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].contains(screen)) d->setValue(static_cast<int>(i));
        }
    }
    return used;
}

}  // namespace bl::app
