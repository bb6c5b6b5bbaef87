/*
 * Builds the pause, settings, repair and mission failed dialogs on one canvas, along with the
 * time's up text and the loading overlay, and connects their buttons to the game controller and
 * the health manager. Those two also receive the panel roots, so they can show them. The button
 * objects are returned so that keys and gamepad buttons can press them too. The day and night
 * cycle has to be built earlier, because the city setting looks it up.
 */
#include "content/gameplay/gameplay_dialogues.h"

#include "content/frontend/city_settings_row.h"
#include "content/frontend/loading_overlay.h"
#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "game/character/health_manager.h"
#include "game/frontend/city_setting.h"
#include "game/frontend/load_scene.h"
#include "game/gameplay/day_night_cycle.h"
#include "game/gameplay/game_controller.h"

namespace content {

using game::GameController;
using game::HealthManager;

namespace {

using bl::GameObject;

constexpr int kDialogOrder = 50;

void show(GameObject& o, bool active) {
    o.setActive(active);
}

}  // namespace

DialogueButtons buildDialogues(GameplayBuild& b) {
    DialogueButtons keys;
    GameController& game = b.game;
    GameObject& canvas = ui::canvas(b.world, "GameDialogues", kDialogOrder);

    const ui::Dialog pause = ui::dialog(canvas, {"PauseMenu",
                                                 "PAUSED",
                                                 {480, 500},
                                                 {{"ResumeButton", "RESUME", ui::palette::accept},
                                                  {"RestartButton", "RESTART"},
                                                  {"MainMenuButton", "MAIN MENU"},
                                                  {"SettingsButton", "SETTINGS"}}});
    // Choices are numbered in the order they are listed in the dialog above, so moving an entry
    // there means changing the index here as well. The other dialogs follow the same rule.
    keys.resume = &onClick(*pause.choices[0], game, &GameController::resume);
    keys.restart = &onClick(*pause.choices[1], game, &GameController::restart);
    keys.mainMenu = &onClick(*pause.choices[2], game, &GameController::mainMenu);
    bl::Button& openSettings = *pause.choices[3];
    keys.settings = &openSettings.gameObject();
    game.Game_Elements.PauseMenu = &pause.root;

    const ui::Dialog settings = ui::dialog(canvas, {"SettingsPanel", "SETTINGS", {620, 590}, {}});
    GameObject& panel = settings.box;
    ui::label(panel, "VolumeLabel", "VOLUME", {{0, 0}, {40, 100}, {200, 40}}, 28, ui::palette::dim,
              bl::TextAlign::Left);
    bl::Slider& volume = ui::slider(panel, "VolumeSlider", {{0.5f, 0}, {0, 150}, {520, 44}}, 1);
    bl::Ref<GameController> ref(&game);
    // The new value is ignored because ChangeVolume takes no argument; the controller is given the
    // slider itself just below.
    volume.onValueChanged.add([ref](float) {
        if (ref) ref->ChangeVolume();
    });
    game.volumeSlider = &volume;
    ui::label(panel, "ControlsLabel", "STEERING", {{0, 0}, {40, 218}, {300, 40}}, 28,
              ui::palette::dim, bl::TextAlign::Left);
    const char* schemes[3] = {"BUTTONS", "WHEEL", "TILT"};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -180, 0 and 180, which leaves gaps of 15 between buttons 165 wide.
        bl::Button& scheme =
            ui::button(panel, std::string("Controls") + schemes[i], schemes[i],
                       {{0.5f, 0}, {-180.0f + 180.0f * static_cast<float>(i), 268}, {165, 70}},
                       ui::palette::button, 26);
        // `i` is captured by value, so each button keeps its own scheme number after the loop has
        // ended.
        scheme.onClick.add([ref, i] {
            if (ref) ref->control_Change(i);
        });
    }
    ui::label(panel, "CityLabel", "CITY", {{0, 0}, {40, 350}, {300, 40}}, 28, ui::palette::dim,
              bl::TextAlign::Left);
    game::CitySetting& city = cityRow(panel, {{0.5f, 0}, {-224, 400}, {100, 64}}, 112, 22);
    // Found by name, even when inactive. If buildDayNight has not run yet, the setting is left
    // without a clock to act on.
    if (GameObject* clock = b.world.findIncludingInactive("DayNight"))
        city.city = clock->getComponent<game::DayNightCycle>();
    bl::Button& save = ui::button(panel, "SettingsSaveButton", "SAVE",
                                  {{0.5f, 1}, {0, -24}, {260, 76}}, ui::palette::accept, 30);
    keys.settingsSave = &save.gameObject();
    // The handlers run long after the local Dialog values are gone, so they hold references to the
    // panel roots and check them before use.
    bl::Ref<GameObject> settingsRef(&settings.root), pauseRef(&pause.root);
    // Saves first, then swaps the settings panel for the pause menu it was opened from. The
    // handler below makes the opposite swap.
    save.onClick.add([ref, settingsRef, pauseRef] {
        if (ref) ref->SettingSaveGamePlay();
        if (settingsRef) show(*settingsRef, false);
        if (pauseRef) show(*pauseRef, true);
    });
    openSettings.onClick.add([ref, settingsRef, pauseRef] {
        if (ref) ref->SettingInGamePlay();
        if (pauseRef) show(*pauseRef, false);
        if (settingsRef) show(*settingsRef, true);
    });

    const ui::Dialog repair =
        ui::dialog(canvas, {"RepairPanel",
                            "CAR WRECKED",
                            {520, 420},
                            {{"RepairOnAddButton", "REPAIR FREE (AD)", ui::palette::accept},
                             {"RepairOnCashButton", "REPAIR   500", ui::palette::gold},
                             {"DamageFailButton", "GIVE UP", ui::palette::decline}}});
    keys.repairOnAd = &onClick(*repair.choices[0], b.health, &HealthManager::RepairOnAdd);
    // The 500 on this button is plain caption text and sets no price; what is charged is up to
    // RepairOnCash, so the two have to agree.
    keys.repairOnCash = &onClick(*repair.choices[1], b.health, &HealthManager::RepairOnCash);
    keys.damageFail = &onClick(*repair.choices[2], b.health, &HealthManager::DamageFail);
    b.health.RepairPanel = &repair.root;

    const ui::Dialog failed =
        ui::dialog(canvas, {"LevelFailed",
                            "MISSION FAILED",
                            {480, 330},
                            {{"FailedRestartButton", "RESTART", ui::palette::accept},
                             {"FailedMainMenuButton", "MAIN MENU"}}});
    keys.failedRestart = &onClick(*failed.choices[0], game, &GameController::restart);
    keys.failedMainMenu = &onClick(*failed.choices[1], game, &GameController::mainMenu);
    game.Game_Elements.LevelFailed = &failed.root;
    // The controller and the health manager share this one panel, so a failed mission and a
    // given-up wreck can end on the same dialog.
    b.health.failPanel = &failed.root;

    bl::Text& timeUp = ui::label(canvas, "levelFailedText", "TIME'S UP!",
                                 {{0.5f, 0}, {0, 180}, {800, 110}}, 84, ui::palette::decline);
    game.Game_Elements.levelFailedText = &timeUp.gameObject();
    // Starts hidden. It is an object of its own on the canvas, so it can appear without the failed
    // panel.
    timeUp.gameObject().setActive(false);

    // Built on the world instead of this canvas, so hiding the dialogs' canvas would not hide it.
    game.Game_Elements.LoadingScreen = &buildLoadingOverlay(b.world).gameObject();
    return keys;
}

}  // namespace content
