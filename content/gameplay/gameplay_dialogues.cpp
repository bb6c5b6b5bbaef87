#include "content/gameplay/gameplay_dialogues.h"

#include "content/frontend/loading_overlay.h"
#include "content/gameplay/gameplay_build.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "game/character/health_manager.h"
#include "game/frontend/load_scene.h"
#include "game/gameplay/game_controller.h"

namespace content {

namespace {

using bl::GameObject;

constexpr int kDialogOrder = 50;

// A dialog: a dimmed layer over everything (it takes every touch) with a panel in the middle.
GameObject& dialog(GameObject& canvas, const char* name, const char* title, bl::Vector2 size) {
    GameObject& dim = ui::layer(canvas, name);
    auto& shade = dim.addComponent<bl::Image>();
    shade.color = {0.01f, 0.02f, 0.05f, 0.6f};
    ui::panel(dim, "Box", {{0.5f, 0.5f}, {0, 0}, size}, title);
    dim.setActive(false);
    return dim;
}

GameObject& box(GameObject& dialog) {
    return dialog.transform().find("Box")->gameObject();
}

// A column of wide buttons down a dialog's panel.
bl::Button& row(GameObject& dialog, const char* name, const char* caption, int index,
                bl::Color colour = ui::palette::button) {
    return ui::button(box(dialog), name, caption,
                      {{0.5f, 0}, {0, 96 + 92.0f * static_cast<float>(index)}, {380, 76}}, colour,
                      30);
}

void show(GameObject& o, bool active) {
    o.setActive(active);
}

}  // namespace

DialogueButtons buildDialogues(GameplayBuild& b) {
    DialogueButtons keys;
    GameController& game = b.game;
    GameObject& canvas = ui::canvas(b.world, "GameDialogues", kDialogOrder);

    GameObject& pause = dialog(canvas, "PauseMenu", "PAUSED", {480, 500});
    keys.resume = &onClick(row(pause, "ResumeButton", "RESUME", 0, ui::palette::accept), game,
                           &GameController::resume);
    keys.restart =
        &onClick(row(pause, "RestartButton", "RESTART", 1), game, &GameController::restart);
    keys.mainMenu =
        &onClick(row(pause, "MainMenuButton", "MAIN MENU", 2), game, &GameController::mainMenu);
    bl::Button& openSettings = row(pause, "SettingsButton", "SETTINGS", 3);
    game.Game_Elements.PauseMenu = &pause;

    GameObject& settings = dialog(canvas, "SettingsPanel", "SETTINGS", {620, 480});
    GameObject& panel = box(settings);
    ui::label(panel, "VolumeLabel", "VOLUME", {{0, 0}, {40, 100}, {200, 40}}, 28, ui::palette::dim,
              bl::TextAlign::Left);
    bl::Slider& volume = ui::slider(panel, "VolumeSlider", {{0.5f, 0}, {0, 150}, {520, 44}}, 1);
    bl::Ref<GameController> ref(&game);
    volume.onValueChanged.add([ref](float) {
        if (ref) ref->ChangeVolume();
    });
    game.volumeSlider = &volume;
    ui::label(panel, "ControlsLabel", "STEERING", {{0, 0}, {40, 218}, {300, 40}}, 28,
              ui::palette::dim, bl::TextAlign::Left);
    const char* schemes[3] = {"BUTTONS", "WHEEL", "TILT"};
    for (int i = 0; i < 3; ++i) {
        bl::Button& scheme =
            ui::button(panel, std::string("Controls") + schemes[i], schemes[i],
                       {{0.5f, 0}, {-180.0f + 180.0f * static_cast<float>(i), 268}, {165, 70}},
                       ui::palette::button, 26);
        scheme.onClick.add([ref, i] {
            if (ref) ref->control_Change(i);
        });
    }
    bl::Button& save = ui::button(panel, "SettingsSaveButton", "SAVE",
                                  {{0.5f, 1}, {0, -24}, {260, 76}}, ui::palette::accept, 30);
    keys.settingsSave = &save.gameObject();
    bl::Ref<GameObject> settingsRef(&settings), pauseRef(&pause);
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

    GameObject& repair = dialog(canvas, "RepairPanel", "CAR WRECKED", {520, 420});
    keys.repairOnAd =
        &onClick(row(repair, "RepairOnAddButton", "REPAIR FREE (AD)", 0, ui::palette::accept),
                 b.health, &HealthManager::RepairOnAdd);
    keys.repairOnCash =
        &onClick(row(repair, "RepairOnCashButton", "REPAIR   500", 1, ui::palette::gold), b.health,
                 &HealthManager::RepairOnCash);
    keys.damageFail = &onClick(row(repair, "DamageFailButton", "GIVE UP", 2, ui::palette::decline),
                               b.health, &HealthManager::DamageFail);
    b.health.RepairPanel = &repair;

    GameObject& failed = dialog(canvas, "LevelFailed", "MISSION FAILED", {480, 330});
    keys.failedRestart =
        &onClick(row(failed, "FailedRestartButton", "RESTART", 0, ui::palette::accept), game,
                 &GameController::restart);
    keys.failedMainMenu = &onClick(row(failed, "FailedMainMenuButton", "MAIN MENU", 1), game,
                                   &GameController::mainMenu);
    game.Game_Elements.LevelFailed = &failed;
    b.health.failPanel = &failed;

    bl::Text& timeUp = ui::label(canvas, "levelFailedText", "TIME'S UP!",
                                 {{0.5f, 0}, {0, 180}, {800, 110}}, 84, ui::palette::decline);
    game.Game_Elements.levelFailedText = &timeUp.gameObject();
    timeUp.gameObject().setActive(false);

    game.Game_Elements.LoadingScreen = &buildLoadingOverlay(b.world).gameObject();
    return keys;
}

}  // namespace content
