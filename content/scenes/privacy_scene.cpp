/*
 * Builds the privacy screen: a camera and flat lighting, a page that fills the canvas, and a panel
 * with two link buttons and an accept button. The three click handlers all go through one
 * Lumo_ButtonSceneLoad on the page, which is told to lead to the main menu. The panel is left
 * inactive once it is complete, so this function alone does not put it in view. The loading screen
 * and a sound manager are added last.
 */
#include "content/scenes/privacy_scene.h"

#include "content/frontend/loading_screen.h"
#include "content/frontend/menu_widgets.h"
#include "content/scenes/sound_manager_object.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_lighting.h"
#include "game/frontend/focus_navigator.h"
#include "game/frontend/lumo_button_scene_load.h"
#include "game/frontend/screen_keys.h"
#include "game/state/scenes.h"

namespace content {

using game::sceneName;
using game::Scenes;

namespace {
constexpr const char* kPrivacyLink = "https://bluelight.example/privacy";
constexpr const char* kTermsLink = "https://bluelight.example/terms";
}  // namespace

void buildPrivacy(bl::World& world) {
    world.createObject("PrivacyCamera").addComponent<bl::Camera>();
    auto& lighting = world.createObject("Lighting").addComponent<bl::SceneLighting>();
    lighting.sky = bl::Color::hex(0x0b1230);
    lighting.fog = false;

    bl::GameObject& canvas = menu::screenCanvas(world, "PrivacyCanvas", 10);
    bl::GameObject& page = ui::rect(canvas, "PrivacyPage", {{0.5f, 0.5f}, {0, 0}, {1280, 720}},
                                    bl::Color::hex(0x0b1230));
    // rect() has already placed the page at 1280x720; stretching it afterwards makes it follow the
    // canvas on screens of another shape.
    page.getComponent<bl::RectTransform>()->stretch();
    ui::image(page, "Skyline", {{0.5f, 1}, {0, 0}, {1280, 300}}, bl::Color::hex(0x15224a),
              "skyline");
    ui::image(page, "Badge", {{0.5f, 0}, {0, 40}, {110, 110}}, bl::Color::hex(0x2f6bff), "badge");

    bl::GameObject& panel =
        ui::panel(page, "PrivacyPanel", {{0.5f, 0.5f}, {0, 60}, {820, 440}}, "YOUR PRIVACY");
    ui::label(panel, "Body",
              "Bluelight shows test advertisements and sends anonymous play events to improve the "
              "game. Read how we use them in our privacy policy and terms.",
              {{0.5f, 0}, {0, 96}, {720, 150}}, 28, ui::palette::text);
    // This sits on the page and not on the panel, because the panel is switched off below while
    // the page stays active.
    auto& step = page.addComponent<game::Lumo_ButtonSceneLoad>();
    step.sceneName = sceneName(Scenes::MainMenu);
    step.Pp = &panel;
    // The handlers keep a copy of this Ref, not the local reference, and a click does nothing if
    // it tests empty.
    bl::Ref<game::Lumo_ButtonSceneLoad> self(&step);
    // The link buttons sit 190 either side of the centre and are 330 wide, so they span -355 to
    // -25 and 25 to 355. Their lower edge is 130 above the panel's bottom, which clears the accept
    // button, whose top is at 40 + 80 = 120.
    bl::Button& policy = ui::button(panel, "PrivacyPolicyButton", "PRIVACY POLICY",
                                    {{0.5f, 1}, {-190, -130}, {330, 70}}, ui::palette::button, 26);
    policy.onClick.add([self] {
        if (self) self->TC(kPrivacyLink);
    });
    bl::Button& terms = ui::button(panel, "TermsButton", "TERMS",
                                   {{0.5f, 1}, {190, -130}, {330, 70}}, ui::palette::button, 26);
    terms.onClick.add([self] {
        if (self) self->TC(kTermsLink);
    });
    bl::Button& accept = ui::button(panel, "AcceptButton", "ACCEPT",
                                    {{0.5f, 1}, {0, -40}, {420, 80}}, ui::palette::accept, 36);
    accept.onClick.add([self] {
        if (self) self->Accept();
    });
    panel.setActive(false);

    auto& nav = page.addComponent<game::FocusNavigator>();
    nav.firstFocus = {&accept.gameObject()};
    auto& keys = page.addComponent<game::ScreenKeys>();
    keys.title = "Privacy";
    keys.rows = game::ScreenKeys::WithNavigation({{"Accept and play", "Enter", "A"}});

    buildLoadingScreen(world);
    buildSoundManager(world);
}

}  // namespace content
