/*
 * Builds the opening screen from a camera, flat lighting and a titled panel, then creates the
 * objects that outlast it: the sound manager and the services. Two components, SplashPanel and
 * GameInitializer, are both given the privacy scene's build index as the next scene.
 */
#include "content/scenes/splash_scene.h"

#include "content/scenes/privacy_scene.h"
#include "content/scenes/services_objects.h"
#include "content/scenes/sound_manager_object.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_lighting.h"
#include "game/state/game_initializer.h"
#include "game/state/splash_panel.h"

namespace content {

using game::GameInitializer;
using game::SplashPanel;

void buildSplash(bl::World& world) {
    bl::GameObject& camera = world.createObject("SplashCamera");
    camera.addComponent<bl::Camera>();
    auto& lighting = world.createObject("Lighting").addComponent<bl::SceneLighting>();
    lighting.sky = bl::Color::hex(0x0b1230);
    lighting.fog = false;

    bl::GameObject& canvas = ui::canvas(world, "SplashCanvas", 10);
    bl::GameObject& panel = ui::rect(canvas, "SplashPanel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}},
                                     bl::Color::hex(0x0b1230));
    auto& splash = panel.addComponent<SplashPanel>();
    // Must name the same scene as NextSceneIndex on the GameInitializer below; change the two
    // together.
    splash.NextScene = kPrivacyBuildIndex;
    // Taken from GameInitializer's own constant, so the panel's time follows when that is changed.
    splash.time = GameInitializer::kSplashSeconds;
    // Offsets are from the panel's centre and grow downwards: the badge spans -180 to 0, and the
    // title's box starts at 60 - 55 = 5, just beneath it.
    ui::image(panel, "Badge", {{0.5f, 0.5f}, {0, -90}, {180, 180}}, bl::Color::hex(0x2f6bff),
              "badge");
    ui::label(panel, "Title", "BLUELIGHT", {{0.5f, 0.5f}, {0, 60}, {900, 110}}, 96,
              ui::palette::text);
    ui::label(panel, "Subtitle", "City Police Patrol", {{0.5f, 0.5f}, {0, 135}, {900, 50}}, 36,
              ui::palette::gold);
    ui::label(panel, "Loading", "Loading...", {{0.5f, 1}, {0, -40}, {600, 40}}, 26,
              ui::palette::dim);

    // The splash hands over to the privacy step, which leads on to the main menu.
    world.createObject("GameInitializer").addComponent<GameInitializer>().NextSceneIndex =
        kPrivacyBuildIndex;
    buildSoundManager(world);
    buildServiceObjects(world);
}

}  // namespace content
