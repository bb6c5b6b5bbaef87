/*
 * Builds a full-screen loading panel, hidden, whose progress bar and percentage are handed by
 * pointer to a LoadScene component on the same object. The caller gets that component back, with
 * mainMenu passed straight on to it.
 */
#include "content/frontend/loading_overlay.h"

#include "content/frontend/menu_widgets.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "game/frontend/load_scene.h"

namespace content {

namespace {
// Over every panel and dialogue of a scene.
constexpr int kOverlayOrder = 90;
}  // namespace

game::LoadScene& buildLoadingOverlay(bl::World& world, bool mainMenu) {
    bl::GameObject& overlay = menu::screenCanvas(world, "LoadingScreen", kOverlayOrder);
    auto& back = overlay.addComponent<bl::Image>();
    back.color = bl::Color::hex(0x0b1230);
    ui::image(overlay, "Skyline", {{0.5f, 1}, {0, 0}, {1280, 300}}, bl::Color::hex(0x15224a),
              "skyline");
    ui::image(overlay, "Badge", {{0.5f, 0.5f}, {0, -150}, {150, 150}}, bl::Color::hex(0x2f6bff),
              "badge");
    ui::label(overlay, "Title", "BLUELIGHT", {{0.5f, 0.5f}, {0, -30}, {900, 80}}, 64,
              ui::palette::text);
    ui::label(overlay, "Loading", "LOADING", {{0.5f, 0.5f}, {0, 40}, {600, 44}}, 30,
              ui::palette::gold);
    ui::rect(overlay, "BarTrack", {{0.5f, 0.5f}, {0, 110}, {720, 30}}, bl::Color::hex(0x1b2436));
    // At 712 by 22 inside the 720 by 30 track, the bar leaves an even border of 4 units.
    bl::Image& fill = ui::image(overlay, "LoadingFill", {{0.5f, 0.5f}, {0, 110}, {712, 22}},
                                bl::Color::hex(0x3d8bff), "bar");
    fill.fillMethod = bl::FillMethod::Horizontal;
    // An empty bar matches the starting text of 0%; the two are separate and must be updated
    // together.
    fill.setFillAmount(0);
    fill.raycastTarget = false;
    bl::Text& percent = ui::label(overlay, "LoadingPercent", "0%",
                                  {{0.5f, 0.5f}, {0, 160}, {300, 44}}, 32, ui::palette::text);
    ui::label(overlay, "Hint", "Tip: every key presses the button it stands for",
              {{0.5f, 1}, {0, -40}, {1000, 36}}, 24, ui::palette::dim);

    auto& load = overlay.addComponent<game::LoadScene>();
    load.FillImage = &fill;
    load.ProgressText = &percent;
    load.MainMenu = mainMenu;
    // The overlay has to be activated before a load can be seen; until then it does not cover the
    // scene.
    overlay.setActive(false);
    return load;
}

}  // namespace content
