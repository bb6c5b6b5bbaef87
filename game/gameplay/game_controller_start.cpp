/*
 * Runs the gameplay scene from waking to leaving it. Waking publishes the shared instance, resets
 * the time scale and subscribes to the event board; starting places the vehicles, finds the
 * advertisement managers and restores the saved volume and control scheme. After that each frame
 * refills the spike dials and ticks the mission clock, which publishes its time-out on the same
 * board. Pausing, resuming and leaving work through the engine's time scale, which is not tied to
 * the scene and so is set to 1 before mainMenu or restart hands over.
 */
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/load_scene.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/police_car_hooks.h"
#include "game/rewards/ads_timer_manager.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "game/state/sound_manager.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/minimap/minimap_route.h"

namespace game {

bl::Ref<GameController> GameController::instance;

namespace {

bool isMotorbike(int index) {
    return index == 1 || index == 3 || index == 5;
}

// Copies a spawn point's local pose onto a vehicle and shows it.
void placeAt(bl::GameObject& vehicle, const bl::Ref<bl::GameObject>& spawn) {
    // Without a spawn point the vehicle is still shown, where it already stands. Local poses are
    // copied, so it lands on the spawn only if both parents share the same transform.
    vehicle.setActive(true);
    if (!spawn) return;
    vehicle.transform().setLocalPosition(spawn->transform().localPosition());
    vehicle.transform().setLocalRotation(spawn->transform().localRotation());
}

}  // namespace

void GameController::awake() {
    instance = this;
    show(Env, true);
    engine().time().setTimeScale(1);
    // The police cars' own work inside the car-physics package goes with this scene.
    bl::carphysics::CarPhysics::of(engine()).setHooks(std::make_shared<PoliceCarHooks>(),
                                                      gameObject().scene());
    listen();
}

void GameController::onDestroy() {
    // Drops the board's handlers, so none stays registered for a controller that is gone.
    subscriptions_.clear();
}

GameplayEvents& GameController::events() const {
    return GameplayEvents::of(engine());
}

void GameController::listen() {
    GameplayEvents& board = events();
    // The handlers hold a Ref that turns absent with the controller, which is why each tests it
    // first.
    bl::Ref<GameController> self(this);
    subscriptions_.on<CarUnlocked>(board, board.carUnlocked, [self](const CarUnlocked&) {
        // EnterAfterAd is the switch without an advertisement, unlike the EnterCar button.
        if (self) self->EnterAfterAd();
    });
    subscriptions_.on<StopZoneReached>(board, board.stopZoneReached,
                                       [self](const StopZoneReached&) {
                                           if (!self) return;
                                           if (self->Route) self->Route->stopRoute();
                                           self->PlayingMission = false;
                                       });
    subscriptions_.on<TrafficCarWrecked>(board, board.trafficCarWrecked,
                                         [self](const TrafficCarWrecked& wreck) {
                                             if (!self || !self->trafficExplosion) return;
                                             // One effect serves all wrecks: it is moved to the
                                             // latest one before it plays.
                                             bl::ParticleSystem& blast = *self->trafficExplosion;
                                             blast.transform().setPosition(wreck.position);
                                             blast.play();
                                         });
    // Off a mission, the repair panel stops the offer clock.
    subscriptions_.on<RepairPanelShown>(board, board.repairPanelShown,
                                        [self](const RepairPanelShown&) {
                                            if (self && !self->PlayingMission)
                                                self->events().offerClockSwitched.invoke({false});
                                        });
}

void GameController::start() {
    ActivePlayer();
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::Cutscen, 1);
    handler = AdsManager::Instance;
    RATimer = AdsTimerManager::Instance;
    // Has to come before Load: on a first run it stores full volume, which Load then puts on the
    // slider.
    if (!store.hasKey(Keys::musicVolume)) store.setFloat(Keys::musicVolume, 1.0f);
    Load();
    if (store.getInt(Keys::Cutscen) == 1) {
        show(TpsCam, true);
        for (const bl::Ref<bl::CanvasGroup>& group : {MyCanvas, MyCanvasTps}) {
            if (!group) continue;
            group->alpha = 1;
            group->interactable = true;
        }
    }
    // Applies the saved scheme and writes the same id back; an id outside 0 to 2 leaves panels and
    // package as they are.
    control_Change(store.getInt(Keys::cotrolset));
    CarJumpValue();
    ChangeNosValue();
    CarJumpValue();
    if (SoundManager::instance) SoundManager::instance->playGamePlaySound();
    Analytics::Log(AnalyticsEvents::Gameplay_Started);
}

// Shows the chosen vehicle at the spawn of its kind and one of the other kind at the other spawn.
// With 3 chosen, a motorbike, vehicle 3 goes to bikeSpawn, 2 and those from 4 up are hidden, and
// lastActivePlayerVehicle goes to carSpawn. With 2 chosen, a car, it takes carSpawn, those from 3
// up are hidden and vehicle 1 waits at bikeSpawn.
void GameController::ActivePlayer() {
    int chosen = SaveData::instance->finalPlayer();
    const int count = static_cast<int>(players.size());
    if (count == 0) {
        bl::logError("GameController: the scene has no player vehicles");
        return;
    }
    if (chosen < 0 || chosen >= count || !players[static_cast<std::size_t>(chosen)]) {
        bl::logError("GameController: no player vehicle ", chosen, "; starting with vehicle 0");
        // Vehicle 0 is a car, so the fallback also settles which spawn point is used.
        chosen = 0;
    }
    const Level_Data* level = levels.empty() ? nullptr : &levels.front();
    const bl::Ref<bl::GameObject> carSpawn = level ? level->SpawnPoint : nullptr;
    const bl::Ref<bl::GameObject> bikeSpawn = level ? level->SpawnPointBike : nullptr;
    const bool bike = isMotorbike(chosen);
    for (int i = 0; i < count; ++i) {
        bl::GameObject* vehicle = players[static_cast<std::size_t>(i)].get();
        if (!vehicle) continue;
        if (i == chosen) {
            placeAt(*vehicle, bike ? bikeSpawn : carSpawn);
        } else if (i >= 2) {
            // Vehicles 0 and 1 are not hidden here; unless chosen or placed below they keep their
            // scene state.
            vehicle->setActive(false);
        }
    }
    // A vehicle of the other kind waits at the other spawn point.
    if (bike) {
        // Placed after the loop, which may just have hidden this same vehicle; placeAt shows it
        // again.
        if (lastActivePlayerVehicle) placeAt(*lastActivePlayerVehicle, carSpawn);
    } else if (count > 1 && players[1]) {
        placeAt(*players[1], bikeSpawn);
    }
}

void GameController::update() {
    const float dt = engine().time().deltaTime();
    refillSpikeDials(dt);
    GameTimer();
}

void GameController::refillSpikeDials(float dt) {
    // The dials refill with game time only: nothing moves while the game is frozen.
    if (dt <= 0) return;
    for (const bl::Ref<bl::Image>& dial : {SpikeStrip, BikeSpikeStripike}) {
        if (!dial || dial->fillAmount() > 1) continue;
        ElapsedTime += dt;
        dial->setFillAmount(dial->fillAmount() + ElapsedTime / 500);
    }
    for (const bl::Ref<bl::Image>& dial : {SpikeStrip, BikeSpikeStripike}) {
        // A second pass, after both fills have moved: a dial reading exactly 1 frees the button
        // found above it in the hierarchy.
        if (!dial || dial->fillAmount() != 1) continue;
        if (auto* button = dial->gameObject().getComponentInParent<bl::Button>()) {
            button->interactable = true;
        }
    }
}

void GameController::GameTimer() {
    if (!TimerPaused) return;
    if (LevelTime >= 0) LevelTime -= engine().time().deltaTime();
    // The fraction is cut off: 75.4 seconds left give 75, shown as 01:15, and the last second
    // reads 00:00 while time still remains.
    const int whole = static_cast<int>(LevelTime);
    seconds = whole % 60;
    minutes = whole / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    time = text;
    if (Game_Elements.Timer_txt) Game_Elements.Timer_txt->text = time;
    // The last 15 seconds show in red, and the return skips the time-out below.
    if (LevelTime > 0 && LevelTime <= 15) {
        if (Game_Elements.Timer_txt) Game_Elements.Timer_txt->color = bl::Color::red();
        return;
    }
    if (LevelTime <= 0) {
        PlayingMission = true;
        // Stops the countdown, so the time-out runs once; it is cleared before missionTimedOut
        // goes out, so a listener that starts a new clock is not overruled.
        TimerPaused = false;
        show(Game_Elements.levelFailedText, true);
        engine().time().setTimeScale(1);
        for (const bl::Ref<bl::GameObject>& car : EnvirnmentCars)
            show(car, true);
        show(ShowTime, false);
        // The failed panel and the mission's own state hear of it here.
        events().missionTimedOut.invoke({});
    }
}

void GameController::gamePause() {
    pause();
    Analytics::Log(AnalyticsEvents::GP_Game_Pause_Btn);
}

void GameController::pause() {
    if (handler) handler->ShowMediumRect();
    engine().time().setTimeScale(0);
    show(Game_Elements.PauseMenu, true);
}

void GameController::resume() {
    // The scale goes back to 1 before the interstitial is requested, because its close restores
    // the scale it found and a 0 would freeze the game again.
    engine().time().setTimeScale(1);
    if (handler) {
        handler->ShowTopBannerWithMediation();
        if (handler->ResumeAd) handler->ShowAdmobInterstitial2WithLoading();
    }
    ResumeAfterAd();
    Analytics::Log(AnalyticsEvents::GP_Resume_Btn);
}

void GameController::ResumeAfterAd() {
    engine().time().setTimeScale(1);
    show(Game_Elements.PauseMenu, false);
}

void GameController::mainMenu() {
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->onButtonClickSound(sound->buttonMainSound);
    }
    // Left from the pause menu at time scale 0: the interstitial's close would put that back
    // after the menu has started, freezing the menu.
    engine().time().setTimeScale(1);
    if (handler) {
        handler->ShowTopBannerWithMediation();
        if (handler->ResumeAd) handler->ShowInterstitialWithLoading();
    }
    show(Game_Elements.LoadingScreen, true);
    loadThroughOverlay(sceneName(MainMenu));
    Analytics::Log(AnalyticsEvents::GP_GamePlay_To_Main_Menu_Btn);
}

void GameController::restart() {
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->onButtonClickSound(sound->buttonMainSound);
    }
    engine().time().setTimeScale(1);
    if (handler) handler->ShowTopBannerWithMediation();
    show(Game_Elements.LoadingScreen, true);
    loadThroughOverlay(engine().scenes().activeScene().name);
}

void GameController::loadThroughOverlay(const std::string& scene) {
    // The loading overlay, shown by the caller, loads the scene named here.
    game::LoadScene::SceneName = scene;
}

void GameController::SettingInGamePlay() {
    Analytics::Log(AnalyticsEvents::GP_Setting_In_GamePlay_Btn);
}

void GameController::SettingSaveGamePlay() {
    Analytics::Log(AnalyticsEvents::GP_Setting_Save_GamePlay_Btn);
}

void GameController::control_Change(int _id) {
    // The package numbers its steering modes differently from the saved scheme.
    static constexpr int kMobileMode[3] = {0, 2, 1};
    // Guards the lookup in kMobileMode as well: saved scheme 1 becomes package mode 2, and 2
    // becomes 1.
    if (_id < 0 || _id > 2) return;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        show(controls[static_cast<std::size_t>(i)], i == _id);
    }
    bl::carphysics::CarPhysics::of(engine()).setMobileController(kMobileMode[_id]);
    engine().store().setInt(Keys::cotrolset, _id);
}

void GameController::ChangeVolume() {
    if (!volumeSlider) return;
    engine().audio().setMasterVolume(volumeSlider->value());
    Save();
}

void GameController::Load() {
    if (volumeSlider) volumeSlider->setValue(engine().store().getFloat(Keys::musicVolume));
}

void GameController::Save() {
    if (volumeSlider) engine().store().setFloat(Keys::musicVolume, volumeSlider->value());
}

void GameController::HideMB() {
    if (handler) handler->ShowTopBannerWithMediation();
}

void GameController::Hidemb() {
    HideMB();
}

void GameController::ShowMB() {
    if (handler) handler->ShowMediumRect();
}

void GameController::ShowInt() {
    if (handler) handler->ShowInterstitialWithLoading();
}

void GameController::LevelInstantiate() {
    const int m = engine().store().getInt(Keys::MissionRandomValue);
    // Rejects a number outside the list and an empty slot alike, leaving CurrentLevelClone
    // unchanged.
    if (m < 0 || m >= static_cast<int>(LevelsPrefabs.size()) ||
        !LevelsPrefabs[static_cast<std::size_t>(m)]) {
        bl::logError("GameController: no mission level ", m);
        return;
    }
    const bl::Template& level = LevelsPrefabs[static_cast<std::size_t>(m)];
    bl::GameObject& copy = LevelParent
                               ? level.instantiate(gameObject().world(), LevelParent->transform())
                               : level.instantiate(gameObject().world(), {}, {});
    CurrentLevelClone = &copy;
    copy.setActive(true);
}

// The argument chooses which level object is shown, while the clock comes from SaveData's
// CurrentLevel, so both have to name the same level for them to agree. A saved index out of range
// returns before the clock, time scale and audio are touched.
void GameController::ActiveLevel(int CurrentLevel) {
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        show(levels[static_cast<std::size_t>(i)].LevelObject, i == CurrentLevel);
    }
    const int current = SaveData::instance->CurrentLevel;
    if (current < 0 || current >= static_cast<int>(levels.size())) {
        bl::logError("GameController: no level ", current);
        return;
    }
    const Level_Data& level = levels[static_cast<std::size_t>(current)];
    isTimerEnabled = level.isTimeBased;
    show(Game_Elements.Timer, level.isTimeBased);
    // Two minutes and 30 seconds give 30 + 60 * 2 = 150. The countdown does not start here, since
    // TimerPaused is left alone.
    LevelTime = static_cast<float>(level.Seconds + 60 * level.Minutes);
    engine().time().setTimeScale(1);
    engine().audio().setPaused(false);
}

void GameController::SetPlayerPosition(bl::GameObject& Player, bl::GameObject& Position) {
    // World position and rotation go into the local pose, so Player ends up at Position only when
    // its parent adds no transform of its own.
    Player.transform().setLocalPosition(Position.transform().position());
    Player.transform().setLocalRotation(Position.transform().rotation());
}

}  // namespace game
