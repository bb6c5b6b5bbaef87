#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/state/game_dialogues.h"
#include "game/state/gameplay_events.h"
#include "game/state/level_data.h"
#include "game/state/scenes.h"
#include "game/state/vehicle_mode.h"

namespace bl::hudnav {
class HudNavigationSystem;
}
namespace bl::minimap {
class Minimap;
class MinimapRoute;
}  // namespace bl::minimap
namespace bl::traffic {
class TrafficSpawner;
}

namespace game {

class AdsManager;
class AdsTimerManager;

// The hub of the gameplay scene: it places the player's vehicles, keeps the flags that say what
// the player is in, runs the mission countdown, shows the nitro, jump and ramp counters, pauses
// and resumes, goes back to the main menu, and boards and leaves the car, the motorbike, the
// helicopter and the boats. One per gameplay scene, reached through `instance`; it dies with
// the scene, so a restart starts every field over. What it switches is published on the
// scene's GameplayEvents board (boarding, leaving, a mission's time-out), and it hears the
// officer's and the cars' own notices there (an unlocked car, a stop zone, a wrecked traffic car).
//
// Scene references may be absent; a step that needs a missing one is skipped. The advertising
// facade is optional too: without it every advertisement is skipped and the action goes ahead.
class GameController : public bl::Component {
  public:
    // The controller that woke last; absent once it is gone.
    static bl::Ref<GameController> instance;

    float fadeDuration = 1;
    float CutSceneTime = 24;

    // --- Start, main loop and pause ---------------------------------------------------------

    // Every player vehicle in the garage's order: 1, 3 and 5 are motorbikes, the rest cars.
    std::vector<bl::Ref<bl::GameObject>> players;
    std::vector<Level_Data> levels;  // element 0 gives the spawn points
    Game_Dialogues Game_Elements;
    std::vector<bl::Template> LevelsPrefabs;  // one mission level per mission number
    bl::Ref<bl::GameObject> LevelParent;
    bl::Ref<bl::GameObject> CurrentLevelClone;
    // The car offered beside a chosen motorbike; then the car entered last.
    bl::Ref<bl::GameObject> lastActivePlayerVehicle;
    std::vector<bl::Ref<bl::GameObject>> EnvirnmentCars;  // parked and traffic cars
    // The driving-control panels: touch arrows, steering wheel, tilt.
    std::vector<bl::Ref<bl::GameObject>> controls;
    bl::Ref<bl::Slider> volumeSlider;
    bl::Ref<bl::GameObject> Env;
    bl::Ref<bl::GameObject> TpsCam;
    bl::Ref<bl::CanvasGroup> MyCanvas;     // the vehicle HUD
    bl::Ref<bl::CanvasGroup> MyCanvasTps;  // the on-foot HUD
    // The driving controls of the car HUD, hidden while the wrecked car waits for repair.
    bl::Ref<bl::CanvasGroup> MobileController;
    // Spike-strip cooldown dials, each over its button.
    bl::Ref<bl::Image> SpikeStrip;
    bl::Ref<bl::Image> BikeSpikeStripike;
    bl::Ref<bl::Text> NOSValue;       // car HUD nitro count
    bl::Ref<bl::Text> RemainingNose;  // motorbike HUD nitro count
    bl::Ref<bl::Text> JUMPValue;
    bl::Ref<bl::GameObject> JumpPurBtn;  // shown when a jump refill needs an advertisement
    bl::Ref<bl::Text> rampText;
    bl::Ref<bl::Text> BikeJumpText;
    bl::Ref<bl::Text> BikeRampText;
    bl::Ref<bl::GameObject> ShowTime;  // the mission clock's box, hidden at a time-out
    // The effect played where a rammed traffic car is wrecked.
    bl::Ref<bl::ParticleSystem> trafficExplosion;
    // The cracked-glass overlay and the six sounds a street object plays when the player's
    // vehicle hits it.
    bl::Ref<bl::GameObject> GlassBroken;
    std::vector<bl::AudioClipRef> TrafficCollisionSound;
    Scenes MainMenu = Scenes::MainMenu;
    int playableLevels = 0;

    // Found at start.
    bl::Ref<AdsManager> handler;
    bl::Ref<AdsTimerManager> RATimer;

    VehicleMode mode = VehicleMode::OnFoot;
    bool inCar() const { return mode == VehicleMode::Car; }
    bool OnBike() const { return mode == VehicleMode::Motorbike; }
    bool InHelicopter() const { return mode == VehicleMode::Helicopter; }
    bool InBoat() const { return mode == VehicleMode::Boat; }
    bool PlayingMission = false;
    bool TimerPaused = false;  // true while the mission countdown runs
    bool isTimerEnabled = false;
    float LevelTime = 0;  // seconds left
    int minutes = 0;
    int seconds = 0;
    std::string time;  // "mm:ss" as last shown
    bool misionNumber = false;
    float ElapsedTime = 0;  // spike-strip cooldown

    // --- Entering and leaving vehicles ------------------------------------------------------

    bl::Ref<bl::GameObject> CharPlayer;  // the walking officer, with a body
    bl::Ref<bl::GameObject> TpsCanvas;
    bl::Ref<bl::Camera> CharCam;
    bl::Ref<bl::GameObject> Rcc_cam;
    bl::Ref<bl::GameObject> RccCanvas;
    bl::Ref<bl::Camera> CarCam;
    bl::Ref<bl::GameObject> BikeFollowCamera;
    bl::Ref<bl::GameObject> BikeCanvas;
    bl::Ref<bl::Camera> BikeCam;
    bl::Ref<bl::Camera> BikeCamMini;
    bl::Ref<bl::GameObject> HelicopterModel;
    bl::Ref<bl::GameObject> HelicopterCanvas;
    bl::Ref<bl::GameObject> HelicopterCameraMain;
    bl::Ref<bl::Camera> HelicopterCamera;
    bl::Ref<bl::GameObject> HeliMobileController;
    bl::Ref<bl::GameObject> HelicopterRotorFan;
    bl::Ref<bl::GameObject> HelicopterRotorFanBack;
    bl::Ref<bl::GameObject> HelicopterStartPosition;
    bl::Ref<bl::GameObject> HelicopterRaceValue;  // carries a slider
    bl::Ref<bl::GameObject> HeliExitWarning;
    bl::Ref<bl::GameObject> HelicopterExitBtn;
    bl::Ref<bl::GameObject> BoatCanvas;
    bl::Ref<bl::GameObject> BoatMainCamera;
    bl::Ref<bl::Camera> BoatMyCamera;
    bl::Ref<bl::GameObject> BoatController;
    std::vector<bl::Ref<bl::GameObject>> BoatTransformAfterExit;  // by BoatId
    bl::Ref<bl::GameObject> Water;                                // carries the sea's box collider
    bl::Ref<bl::GameObject> BoatExitBtn;
    bl::Ref<bl::Button> CarRestBtn;
    bl::Ref<bl::GameObject> jumpBtn;
    bl::Ref<bl::GameObject> Retry_Cam;
    bl::Ref<bl::GameObject> CarSpeedExit;
    bl::Ref<bl::GameObject> BikeSpeedExit;
    bl::Ref<bl::GameObject> Collectable;
    bl::Ref<bl::GameObject> SpeedCheck;
    bl::Ref<bl::GameObject> HeliCollectables;
    bl::Ref<bl::GameObject> BoatsCollectablel;
    bl::Ref<bl::minimap::Minimap> MiniMap;
    bl::Ref<bl::Camera> TpsMinimap;
    bl::Ref<bl::Camera> CarMiniMap;
    bl::Ref<bl::Camera> BikeMiniMap;
    bl::Ref<bl::Camera> HeliMinimap;
    bl::Ref<bl::Camera> BoatMinimap;
    bl::Ref<bl::hudnav::HudNavigationSystem> Shyshtem_HUd;
    bl::Ref<bl::minimap::MinimapRoute> Route;
    bl::Ref<bl::traffic::TrafficSpawner> Spawner;
    bl::Ref<bl::GameObject> shiftingCar;  // the car the player may swap into
    bl::Ref<bl::GameObject> CurrentActiveBike;
    bl::Ref<bl::GameObject> MyActiveBoat;

    // --- Service panels of the helicopter, the boat and the motorbike ------------------------

    bl::Ref<bl::GameObject> HeliRepairPanel;
    bl::Ref<bl::GameObject> HeliFuelPanel;
    bl::Ref<bl::GameObject> HeliMissilePanel;
    bl::Ref<bl::GameObject> HeliMachineGunPanel;
    bl::Ref<bl::GameObject> BoatRepairPanel;
    bl::Ref<bl::GameObject> BoatFuelPanel;
    bl::Ref<bl::GameObject> BoatMissilePanel;
    bl::Ref<bl::GameObject> BoatMachineGunPanel;
    // The helicopter's fuel panel is open: its tank raises it once.
    bool HeliFuelOnetime = false;

    // The highest speed (km/h, either way) at which the car or motorbike may be left or swapped.
    static constexpr float kExitSpeed = 10;
    // The highest ground height (metres) from which the helicopter may be left.
    static constexpr int kHeliExitHeight = 8;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Start, main loop and pause (buttons log their analytics event).
    void gamePause();
    void resume();
    void ResumeAfterAd();
    void mainMenu();
    void restart();
    void SettingInGamePlay();
    void SettingSaveGamePlay();
    // 0 touch arrows, 1 steering wheel, 2 tilt; any other id changes nothing.
    void control_Change(int _id);
    // The volume slider moved: the master volume follows it and is saved.
    void ChangeVolume();
    void pause();
    void Load();
    void Save();
    void HideMB();
    void Hidemb();
    void ShowMB();
    void ShowInt();
    void LevelInstantiate();
    void ActiveLevel(int CurrentLevel);
    void SetPlayerPosition(bl::GameObject& Player, bl::GameObject& Position);
    void ActivePlayer();
    // One countdown tick.
    void GameTimer();

    // Counter labels and their top-ups.
    void ChangeNosValue();
    void CarJumpValue();
    void CarRapmValue();
    void BikeJumpValue();
    void BikeRapmValue();
    void ChangeJumpValue();
    void ChangeRampValue();
    void ChangeNosInValue();

    // Vehicle buttons: each logs its event and shows an advertisement around the switch.
    void EnterCar();
    void ExitCar();
    void EnterInMotorCycle();
    void ExitFromMotorCycle();
    void EnterInHelicopter();
    void ExitFromHelicopter();
    void EnterInBoat();
    void ExitFromBoat();
    void carSwiped();
    void CarPosReset();

    // The switches themselves, also called by the character, the phone and the missions.
    void EnterAfterAd();
    void ExitAfterAd();
    void EnterInMotorCycleAfterAd();
    void ExitFromMotorCycleAfterAd();
    void EnterInHelicopterAfterAd();
    void ExitFromHelicopterAfterAd();
    void EnterInBoatAfterAd();
    void ExitFromBoatAfterAd();
    void SwipedAfterAd();

    // The walking officer hidden, and put down beside the vehicle left.
    void DeActiveChar();
    void ActiveChar();
    void ActiveCharFromBike();
    void ActiveCharFromHeli();
    void ActiveCharFromBoat();

    // Service panels: the vehicles open them when they run out of fuel, health or ammunition;
    // each button refills at once, then shows an interstitial and logs its event.
    void HeliMissilePanelTrue();
    void HeliMissileBtn();
    void HeliMachinePanelTrue();
    void HeliMachineGunBtn();
    void HeliRepairPanelTrue();
    void HeliRepairOnAdd();
    void HeliRepairAfterAdd();
    void HeliFuelRefilPanel();
    void HeliRefilOnAdd();
    void HeliRefilAfterAdd();
    void BoatMissilePanelTrue();
    void BoatMissileBtn();
    void BoatMachinePanelTrue();
    void BoatMachineGunBtn();
    void BoatRepairPanelTrue();
    void BoatHealthAfterAds();
    void BoatRefuelPanelTrue();
    void BoatRefuelAfterAds();
    void BikeRefuelAfterAds();
    void BikeHealthAfterAds();

    // Timed steps.
    void HeliTransAfterExit();
    void CarRestBtnInteractable();
    void OffMesg();
    void OffMesgBike();
    void HeliExitTextFalse();

  private:
    GameplayEvents& events() const;
    void listen();
    // Start, main loop.
    void refillSpikeDials(float dt);
    void loadThroughOverlay(const std::string& sceneName);
    // Tops up an empty car counter by 2 and shows it; on the motorbike its counter too.
    void topUpPair(const char* carKey, void (GameController::*carLabel)(), const char* bikeKey,
                   void (GameController::*bikeLabel)());
    // Vehicles.
    // One path in and one out for every vehicle, each with a small step of its kind.
    struct VehicleRecord;
    VehicleRecord recordOf(VehicleMode kind, bool boarding) const;
    void board(VehicleMode kind);
    void leave(VehicleMode kind);
    void boardedCar(const VehicleRecord& r);
    void leavingCar(const VehicleRecord& r);
    void boardedBike(const VehicleRecord& r);
    void leavingBike(const VehicleRecord& r);
    void boardedHelicopter(const VehicleRecord& r);
    void leavingHelicopter(const VehicleRecord& r);
    void boardedBoat(const VehicleRecord& r);
    void leavingBoat(const VehicleRecord& r);
    void putCharacterDown(const bl::GameObject* at);
    void navigateOnFoot();
    void showOnFootHud(bool shown);
    void showSpeedMessage(const bl::Ref<bl::GameObject>& message, const char* hide);
    float activeCarSpeed() const;
    float ridingBikeSpeed() const;

    EventSubscriptions subscriptions_;
};

}  // namespace game
