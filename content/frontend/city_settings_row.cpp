/*
 * Lays out four hour buttons and a rain button in a row, and ties their clicks and their rings to
 * one CitySetting component added to the panel.
 */
#include "content/frontend/city_settings_row.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/frontend/city_setting.h"

namespace content {

namespace {

// The ring is 12 units wider and taller than the button, 6 on each side, and ignores the pointer
// so that clicks reach the button.
bl::GameObject& mark(bl::Button& b, bl::Vector2 size) {
    bl::GameObject& ring =
        ui::rect(b.gameObject(), "Mark", {{0.5f, 0.5f}, {0, 0}, {size.x + 12, size.y + 12}},
                 ui::palette::gold);
    ring.getComponent<bl::Image>()->sprite = "ring";
    ring.getComponent<bl::Image>()->raycastTarget = false;
    return ring;
}

}  // namespace

game::CitySetting& cityRow(bl::GameObject& panel, ui::Place first, float step, float fontSize) {
    auto& setting = panel.addComponent<game::CitySetting>();
    bl::Ref<game::CitySetting> self(&setting);
    static constexpr const char* kHours[4][2] = {
        {"CityDawn", "DAWN"}, {"CityNoon", "NOON"}, {"CityDusk", "DUSK"}, {"CityNight", "NIGHT"}};
    ui::Place at = first;
    for (int i = 0; i < 4; ++i) {
        bl::Button& b =
            ui::button(panel, kHours[i][0], kHours[i][1], at, ui::palette::button, fontSize);
        setting.hourMarks[static_cast<std::size_t>(i)] = &mark(b, at.size);
        b.onClick.add([self, i] {
            if (self) self->chooseHour(i);
        });
        // After four rounds this stands at first + 4 * step, where the rain button goes.
        at.position.x += step;
    }
    bl::Button& rain = ui::button(panel, "CityRain", "RAIN", at, ui::palette::button, fontSize);
    setting.rainMark = &mark(rain, at.size);
    rain.onClick.add([self] {
        if (self) self->toggleRain();
    });
    // Has to stay last, since hourMarks and rainMark are filled above.
    setting.showSaved();
    return setting;
}

}  // namespace content
