/*
 * Builds the screen where the player picks a game mode or a career level. Mode cards and the level
 * grid are two panels on one page, and the LEVELS and MODES buttons swap them by switching one off
 * and the other on. The widgets are created first and their pointers kept, then the click handlers
 * are attached, each reaching the LevelSelection component through a checked Ref. Loading and
 * unlocking are left to that component; this code passes it the panels and the chosen mode number.
 */
#include "content/scenes/level_selection_scene.h"

#include <string>

#include "content/frontend/loading_overlay.h"
#include "content/frontend/menu_widgets.h"
#include "content/scenes/sound_manager_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_lighting.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/focus_navigator.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/load_scene.h"
#include "game/frontend/screen_keys.h"

namespace content {

using game::AdsManager;

namespace {

using game::LevelSelection;
using menu::onClick;
namespace palette = ui::palette;

// The text and colour of one card. The name becomes the card's object name, while the title is
// what the player reads.
struct ModeCard {
    const char* name;
    const char* title;
    const char* text;
    const char* icon;
    bl::Color colour;
};
// Position decides meaning: index m becomes mode m + 1 when PLAY is pressed, and indices 2 and 3
// get a lock. Reordering the rows would change which mode a card starts.
constexpr ModeCard kModes[4] = {
    {"Mode1", "CAREER", "Level by level through the city's toughest shifts.", "icon_trophy",
     bl::Color::hex(0x2f6bff)},
    {"Mode2", "FREE PATROL", "The open city, missions on the phone.", "icon_car",
     bl::Color::hex(0x16a34a)},
    {"Mode3", "STUNT RAMPS", "Jumps and ramps against the clock.", "icon_ramp",
     bl::Color::hex(0xe08a1e)},
    {"Mode4", "DRIFT KING", "Score drifts through the harbour.", "icon_drift",
     bl::Color::hex(0xc0262d)},
};
// The grid below is laid out for two rows of four, so a ninth button would land on top of the
// fifth.
constexpr int kLevelButtons = 8;

}  // namespace

void buildLevelSelection(bl::World& world) {
    using namespace content::ui;
    world.createObject("ModeCamera").addComponent<bl::Camera>();
    auto& lighting = world.createObject("Lighting").addComponent<bl::SceneLighting>();
    lighting.sky = bl::Color::hex(0x101a3c);
    lighting.fog = false;

    bl::GameObject& hub = world.createObject("LevelSelection");
    auto& modes = hub.addComponent<LevelSelection>();
    modes.Locked = true;
    modes.PlayableLevels = 6;

    bl::GameObject& canvas = menu::screenCanvas(world, "ModeCanvas", 10);
    bl::GameObject& page =
        rect(canvas, "ModePage", {{0.5f, 0.5f}, {0, 0}, {1280, 720}}, bl::Color::hex(0x101a3c));
    page.getComponent<bl::Image>()->sprite = "bg_menu";
    // Stretching fits the page to the canvas in place of the fixed 1280 by 720, so children
    // anchored to corners and edges follow the real screen.
    page.getComponent<bl::RectTransform>()->stretch();
    bl::Button& back =
        button(page, "BackButton", "", {{0, 0}, {24, 24}, {80, 80}}, palette::decline);
    // The icon ignores the pointer so that a press on it reaches the button underneath.
    image(back.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {40, 40}}, palette::text, "icon_back")
        .raycastTarget = false;
    label(page, "Title", "SELECT MODE", {{0.5f, 0}, {0, 34}, {800, 70}}, 56, palette::gold).bold =
        true;

    // The mode cards.
    bl::GameObject& cards = rect(page, "ModeSelection", {{0.5f, 0.5f}, {0, 40}, {1200, 480}});
    modes.ModeSelection = &cards;
    // Filled in by the loop and used for the handlers further down. unlock has two entries for the
    // locked cards, at index m - 2, and levels is set by the first card alone.
    bl::Button* play[4];
    bl::Button* unlock[2];
    bl::Button* levels = nullptr;
    for (int m = 0; m < 4; ++m) {
        const ModeCard& c = kModes[m];
        // Cards are 290 apart and 270 wide, which leaves gaps of 20. The centres come out at -435,
        // -145, 145 and 435, so the row is symmetrical about the middle.
        bl::GameObject& card =
            rect(cards, c.name, {{0.5f, 0.5f}, {-435 + static_cast<float>(m) * 290, 0}, {270, 460}},
                 palette::panel);
        card.getComponent<bl::Image>()->sprite = "panel";
        rect(card, "Stripe", {{0.5f, 0}, {0, 0}, {270, 12}}, c.colour);
        image(card, "Icon", {{0.5f, 0}, {0, 40}, {120, 120}}, bl::Color::white(), c.icon)
            .raycastTarget = false;
        label(card, "Name", c.title, {{0.5f, 0}, {0, 180}, {250, 46}}, 34, palette::gold).bold =
            true;
        label(card, "About", c.text, {{0.5f, 0}, {0, 236}, {240, 90}}, 22, palette::text);
        play[m] =
            &button(card, "PlayButton", "PLAY", {{0.5f, 1}, {0, -24}, {230, 74}}, c.colour, 34);
        if (m == 0) {
            levels = &button(card, "LevelsButton", "LEVELS", {{0.5f, 1}, {0, -108}, {230, 60}},
                             palette::button, 28);
        }
        // The last two cards get a dark cover with its own UNLOCK button, placed where PLAY is.
        // The cover is handed to LevelSelection, which can then hide it for an unlocked mode.
        if (m >= 2) {
            bl::GameObject& lock = layer(card, m == 2 ? "mode3Locked" : "mode4locked");
            lock.addComponent<bl::Image>().color = {0.0f, 0.0f, 0.05f, 0.72f};
            image(lock, "Lock", {{0.5f, 0.5f}, {0, -40}, {90, 90}}, palette::text, "icon_lock")
                .raycastTarget = false;
            unlock[m - 2] = &button(lock, "UnlockButton", "UNLOCK",
                                    {{0.5f, 1}, {0, -24}, {230, 74}}, palette::accept, 30);
            image(unlock[m - 2]->gameObject(), "Video", {{0, 0.5f}, {14, 0}, {36, 36}},
                  palette::text, "icon_video")
                .raycastTarget = false;
            (m == 2 ? modes.mode3Locked : modes.mode4locked) = &lock;
        }
    }
    bl::GameObject& chosen =
        rect(page, "Image", {{0.5f, 0.5f}, {0, 40}, {700, 300}}, palette::panel);
    chosen.getComponent<bl::Image>()->sprite = "panel";
    label(chosen, "Text", "CAREER MODE", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, 60, palette::gold)
        .bold = true;
    chosen.setActive(false);
    modes.Image = &chosen;

    // The level buttons: each named by its number; child 0 its face, child 1 its lock.
    bl::GameObject& levelPage =
        rect(page, "LevelSelections", {{0.5f, 0.5f}, {0, 40}, {1000, 460}}, palette::panel);
    levelPage.getComponent<bl::Image>()->sprite = "panel";
    label(levelPage, "Title", "CAREER LEVELS", {{0.5f, 0}, {0, 20}, {600, 50}}, 40, palette::gold)
        .bold = true;
    bl::GameObject& grid = rect(levelPage, "LevelsPanel", {{0.5f, 0.5f}, {0, 30}, {920, 300}});
    modes.LevelsPanel = &grid;
    for (int i = 0; i < kLevelButtons; ++i) {
        // Columns are 230 apart and the row changes after the fourth button. For i = 5 the column
        // is 1, so x is -115 and y is 70, and the button is named 6.
        const float x = -345 + static_cast<float>(i % 4) * 230;
        const float y = i < 4 ? -70.0f : 70.0f;
        bl::Button& b = button(grid, std::to_string(i + 1), "", {{0.5f, 0.5f}, {x, y}, {200, 120}},
                               palette::button);
        label(b.gameObject(), "Number", std::to_string(i + 1), {{0.5f, 0.5f}, {0, 0}, {190, 110}},
              56)
            .bold = true;
        bl::GameObject& lock = rect(b.gameObject(), "Lock", {{0.5f, 0.5f}, {0, 0}, {200, 120}},
                                    bl::Color{0.0f, 0.0f, 0.05f, 0.6f});
        // The lock picture lets the pointer through, so the button below still receives the press
        // and LevelSelection decides what it does.
        lock.getComponent<bl::Image>()->raycastTarget = false;
        image(lock, "Icon", {{0.5f, 0.5f}, {0, 0}, {60, 60}}, palette::text, "icon_lock")
            .raycastTarget = false;
    }
    bl::Button& levelsBack = button(levelPage, "LevelsBackButton", "MODES",
                                    {{0.5f, 1}, {0, -24}, {260, 70}}, palette::decline, 30);
    // Hidden at the start; the LEVELS button shows it and hides the cards.
    levelPage.setActive(false);
    modes.LevelSelections = &levelPage;

    game::LoadScene& overlay = buildLoadingOverlay(world);
    modes.LoadingScreen = &overlay.gameObject();

    // The handlers hold a Ref and test it before use, so a press that arrives after the component
    // is gone does nothing.
    bl::Ref<LevelSelection> self(&modes);
    for (int m = 0; m < 4; ++m) {
        play[m]->onClick.add([self, m] {
            if (self) self->playMode(m + 1);
        });
    }
    // Entry k belongs to mode k + 3, so 0 unlocks mode 3 and 1 unlocks mode 4. The number is
    // captured by value because the video's callback runs after this loop has ended.
    for (int k = 0; k < 2; ++k) {
        const int mode = k + 3;
        unlock[k]->onClick.add([self, mode] {
            if (!self) return;
            bl::Ref<AdsManager> facade = AdsManager::Instance;
            // Without an ads manager the press has no effect and the mode stays locked.
            if (!facade) return;
            // The unlock sits inside the callback and not after this call, so it depends on the
            // rewarded video reporting back. The component is tested again because it may have
            // gone in the meantime.
            facade->ShowRewardedWithLoading(
                [self, mode] {
                    if (self) self->unlockMode(mode);
                },
                true);
        });
    }
    bl::Ref<bl::GameObject> cardsRef(&cards), levelRef(&levelPage);
    // ModeSelectionBtn runs before the panels are swapped, so the final state of both is the one
    // set here.
    levels->onClick.add([self, cardsRef, levelRef] {
        if (!self) return;
        self->ModeSelectionBtn();
        if (cardsRef) cardsRef->setActive(false);
        if (levelRef) levelRef->setActive(true);
    });
    levelsBack.onClick.add([cardsRef, levelRef] {
        if (levelRef) levelRef->setActive(false);
        if (cardsRef) cardsRef->setActive(true);
    });
    onClick(back, modes, &LevelSelection::BackBtn);

    auto& nav = hub.addComponent<game::FocusNavigator>();
    // One entry for each panel: PLAY on the second card, which has no lock, and MODES on the level
    // page.
    nav.firstFocus = {&play[1]->gameObject(), &levelsBack.gameObject()};
    // The screen's own back button stays active while the level page is open. MODES is therefore
    // listed first, so that going back from the levels leads to the cards and not out of the
    // screen.
    nav.backTargets = {&levelsBack.gameObject(), &back.gameObject()};
    auto& keys = hub.addComponent<game::ScreenKeys>();
    keys.title = "Mode selection";
    keys.rows = game::ScreenKeys::WithNavigation({{"Play a mode or a level", "Enter on it", "A"}});
    buildSoundManager(world);
}

}  // namespace content
