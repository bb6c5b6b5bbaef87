#include "content/scenes/main_menu_scene.h"

#include "content/scenes/sound_manager_object.h"
#include "content/ui/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_lighting.h"
#include "engine/scene/scene_manager.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/state/scenes.h"

namespace content {

void buildMainMenu(bl::World& world) {
    bl::GameObject& camera = world.createObject("MenuCamera");
    camera.addComponent<bl::Camera>();
    auto& lighting = world.createObject("Lighting").addComponent<bl::SceneLighting>();
    lighting.sky = bl::Color::hex(0x14306e);
    lighting.fog = false;

    bl::GameObject& canvas = ui::canvas(world, "MainMenuCanvas");
    bl::GameObject& page =
        ui::rect(canvas, "MenuPage", {{0.5f, 0.5f}, {0, 0}, {1280, 720}}, bl::Color::hex(0x14306e));
    ui::label(page, "Title", "BLUELIGHT", {{0.5f, 0}, {0, 70}, {900, 100}}, 84, ui::palette::text);
    ui::label(page, "Subtitle", "Main Menu", {{0.5f, 0}, {0, 150}, {900, 44}}, 32,
              ui::palette::gold);

    // Until the front end has its own screens, Play goes straight into the city.
    bl::Button& play = ui::button(page, "PlayButton", "PLAY", {{0.5f, 0.5f}, {0, 60}, {360, 120}},
                                  ui::palette::accept, 52);
    bl::Engine* engine = &world.engine();
    bl::Ref<bl::Button> once(&play);
    play.onClick.add([engine, once] {
        if (once) once->interactable = false;
        engine->scenes().loadSceneAsync(sceneName(Scenes::Gameplay));
    });
    ui::label(page, "PlayHint", "Enter or gamepad A", {{0.5f, 0.5f}, {0, 150}, {600, 40}}, 26,
              ui::palette::dim);
    page.addComponent<HudKeyBindings>().bind({bl::Key::Enter}, "Jump", {&play.gameObject()});

    buildSoundManager(world);
}

}  // namespace content
