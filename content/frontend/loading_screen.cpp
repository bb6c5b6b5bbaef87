/*
 * Builds the loading screen as one canvas whose root carries the three components that work
 * together: a manager holding the tips and the texts of two scenes, a loader that reads the
 * manager, and a screen component that the loader drives. The rest is the picture, built from back
 * to front and handed to the screen component piece by piece as pointers. Two layers hang under
 * the root: the page with the visible content, and a black fade above it. Both start switched off,
 * and the caller gets the loader, through which the screen is used.
 */
#include "content/frontend/loading_screen.h"

#include "content/audio/sound_bank.h"
#include "content/frontend/menu_widgets.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "game/frontend/lumo_loading_screen_ui.h"
#include "game/state/scenes.h"
#include "packages/sceneloader/scene_loader.h"
#include "packages/sceneloader/scene_loader_manager.h"

namespace content {

using game::sceneName;
using game::Scenes;

namespace {

// Over everything, the loading overlays of the scenes included.
constexpr int kScreenOrder = 95;

const std::vector<std::string> kTips = {
    "Walk up to a police car and press E to get in.",
    "Spin the fortune wheel every day for a free spin.",
    "Claim the daily reward seven days in a row: three days unlock a police vehicle.",
    "Watch a video in the garage to unlock a vehicle without spending cash.",
    "Hold Shift for nitro; the counter shows how many charges are left.",
    "Escape pauses the game; F1 shows the keys of the screen you are on.",
};

// Adds a new group instead of looking one up, so call it once per object. The root has its group
// from the canvas already, which is why that one is fetched with getComponent.
bl::CanvasGroup& group(bl::GameObject& o) {
    return o.addComponent<bl::CanvasGroup>();
}

}  // namespace

bl::sceneloader::SceneLoader& buildLoadingScreen(bl::World& world) {
    bl::GameObject& root = menu::screenCanvas(world, "SceneLoader", kScreenOrder);
    root.getComponent<bl::CanvasGroup>()->blocksRaycasts = true;
    auto& manager = root.addComponent<bl::sceneloader::SceneLoaderManager>();
    manager.tips = kTips;
    // The key comes from sceneName, so an entry follows the scene's enum value and not a repeated
    // literal. The last list names the background sprites: three for the main menu, two for
    // gameplay.
    manager.scenes = {
        {sceneName(Scenes::MainMenu),
         "CITY POLICE HQ",
         "Your shift starts here. Report in, officer.",
         std::nullopt,
         {"bg_city", "bg_night", "bg_harbour"}},
        {sceneName(Scenes::Gameplay),
         "ON PATROL",
         "The city is yours to protect.",
         std::nullopt,
         {"bg_city", "bg_harbour"}},
    };
    auto& loader = root.addComponent<bl::sceneloader::SceneLoader>();
    loader.manager = &manager;
    loader.backgroundAudio = SoundBank::menuMusic();
    loader.randomTips = true;
    auto& screen = root.addComponent<game::Lumo_LoadingScreenUI>();
    loader.screen = &screen;

    bl::GameObject& page = ui::layer(root, "RootUI");
    screen.RootUI = &page;
    screen.RootAlpha = &group(page);
    // This colour lies outside the backdrop's own group, so when the backdrop fades between
    // pictures the page stays opaque and the scene behind does not show.
    page.addComponent<bl::Image>().color = bl::Color::hex(0x0b1230);

    bl::GameObject& backdrop = ui::layer(page, "Background");
    screen.BackgroundAlpha = &group(backdrop);
    auto& picture = backdrop.addComponent<bl::Image>();
    picture.color = bl::Color::white();
    picture.sprite = "bg_city";
    picture.raycastTarget = false;
    screen.BackgroundImage = &picture;
    // A place reads anchor, offset, size, with y running down: {0.5, 1} is the middle of the
    // bottom edge and a negative y moves up. The 300-high shade therefore lies behind the tip (170
    // up) and the bar (100 up).
    ui::rect(page, "Shade", {{0.5f, 1}, {0, 0}, {1280, 300}}, bl::Color{0.02f, 0.04f, 0.1f, 0.8f});

    screen.SceneNameText = &ui::label(page, "SceneName", "", {{0, 0}, {60, 40}, {900, 70}}, 56,
                                      ui::palette::text, bl::TextAlign::Left);
    screen.DescriptionText = &ui::label(page, "Description", "", {{0, 0}, {60, 110}, {900, 40}}, 28,
                                        ui::palette::gold, bl::TextAlign::Left);
    screen.TipText =
        &ui::label(page, "Tip", "", {{0.5f, 1}, {0, -170}, {1100, 44}}, 28, ui::palette::text);

    bl::GameObject& bar = ui::rect(page, "LoadingBar", {{0.5f, 1}, {0, -100}, {1000, 70}});
    screen.LoadingBarAlpha = &group(bar);
    bl::Slider& slider = ui::slider(bar, "LoadBarSlider", {{0.5f, 0}, {0, 0}, {1000, 30}}, 0);
    // The slider shows progress, so the player must not be able to drag it.
    slider.interactable = false;
    screen.LoadBarSlider = &slider;
    // The fill is inset by 4 in the 1000 by 30 slider: (1000 - 992) / 2 = 4 at the sides, and 4 +
    // 22 + 4 = 30 from top to bottom. Change both sizes together.
    bl::Image& fill = ui::image(bar, "FilledImage", {{0.5f, 0}, {0, 4}, {992, 22}},
                                bl::Color::hex(0x3d8bff), "bar");
    fill.raycastTarget = false;
    screen.FilledImage = &fill;
    screen.ProgressText =
        &ui::label(bar, "Progress", "0%", {{0.5f, 1}, {0, 0}, {300, 36}}, 28, ui::palette::text);

    bl::GameObject& circle = ui::rect(page, "LoadingCircleCanvas", {{1, 1}, {-60, -60}, {80, 80}});
    screen.LoadingCircleCanvas = &group(circle);
    bl::Image& spinner = ui::image(circle, "LoadingCircle", {{0.5f, 0.5f}, {0, 0}, {80, 80}},
                                   ui::palette::gold, "spinner");
    spinner.raycastTarget = false;
    screen.LoadingCircle = &spinner.gameObject();

    screen.SkipKeyText = &ui::label(page, "SkipKeyText", "GET READY!",
                                    {{0.5f, 1}, {0, -40}, {600, 44}}, 32, ui::palette::gold)
                              .gameObject();
    bl::Button& go = ui::button(page, "ContinueUI", "CONTINUE", {{1, 1}, {-170, -36}, {260, 64}},
                                ui::palette::accept, 30);
    // The click listener holds a Ref and tests it, so a click after the loader is gone does
    // nothing.
    bl::Ref<bl::sceneloader::SceneLoader> self(&loader);
    go.onClick.add([self] {
        if (self) self->Continue();
    });
    screen.ContinueUI = &go.gameObject();
    bl::GameObject& flash =
        ui::rect(page, "FlashImage", {{0.5f, 1}, {0, -100}, {1010, 40}}, bl::Color{1, 1, 1, 0.15f});
    screen.FlashImage = &flash;

    // Drawn over the screen, so it fades the new scene in.
    bl::GameObject& fade = ui::layer(root, "FadeImageCanvas");
    screen.FadeImageCanvas = &group(fade);
    auto& black = fade.addComponent<bl::Image>();
    black.color = bl::Color::black();
    black.raycastTarget = false;
    // The fade covers the full screen above the page; if it took touches, CONTINUE could not be
    // pressed while it is active.
    fade.getComponent<bl::CanvasGroup>()->blocksRaycasts = false;
    // The layers are switched off, not the root, so the loader, manager and screen components stay
    // on an active object.
    fade.setActive(false);
    page.setActive(false);
    return loader;
}

}  // namespace content
