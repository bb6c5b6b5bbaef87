#include "content/scenes/main_menu_scene.h"

#include "content/scenes/sound_manager_object.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_lighting.h"

namespace content {

void buildMainMenu(bl::World& world) {
    bl::GameObject& camera = world.createObject("MenuCamera");
    camera.addComponent<bl::Camera>();
    auto& lighting = world.createObject("Lighting").addComponent<bl::SceneLighting>();
    lighting.sky = bl::Color::hex(0x14306e);
    lighting.fog = false;

    bl::GameObject& canvas = ui::canvas(world, "MainMenuCanvas");
    bl::GameObject& page = ui::rect(canvas, "MenuPage", {{0.5f, 0.5f}, {0, 0}, {1280, 720}},
                                    bl::Color::hex(0x14306e));
    ui::label(page, "Title", "BLUELIGHT", {{0.5f, 0}, {0, 70}, {900, 100}}, 84, ui::palette::text);
    ui::label(page, "Subtitle", "Main Menu", {{0.5f, 0}, {0, 150}, {900, 44}}, 32,
              ui::palette::gold);

    buildSoundManager(world);
}

}  // namespace content
