/*
 * Runs two kinds of staged sequence as routines, hiding the gameplay HUD and cameras while a shot
 * shows and putting them back afterwards. The opening scene is scheduled by start() and either
 * plays to its end or is cut short by the skip, so both ways have to restore the same panels. An
 * end scene begins on a stop-zone event or a call to CutScenesOn, and playing_ keeps a second one
 * from starting over it. Its routine finishes by calling MissionResults::levelCompleted, which
 * calls back into CutScenesOff to restore the HUD, release the vehicle and clear playing_.
 */
#include "game/gameplay/mission_cut_scenes.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/place_at.h"
#include "game/state/keys.h"
#include "game/state/show.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/motorbike/bike_controller.h"

namespace game {

namespace cp = bl::carphysics;

void MissionCutScenes::awake() {
    GameplayEvents& board = GameplayEvents::of(engine());
    bl::Ref<MissionCutScenes> self(this);
    // A vehicle reached a mission's stop zone: the destination's end scene.
    subscriptions_.on<StopZoneReached>(board, board.stopZoneReached,
                                       [self](const StopZoneReached&) {
                                           // Without a running level clone the event is ignored,
                                           // so stopping in a zone while roaming starts no end
                                           // scene.
                                           if (self && self->game && self->game->CurrentLevelClone)
                                               self->CutScenesOnFire();
                                       });
}

void MissionCutScenes::onDestroy() {
    subscriptions_.clear();
}

void MissionCutScenes::start() {
    handler = AdsManager::Instance;
    invoke("NewCutScene", 0.05f, &MissionCutScenes::NewCutScene);
}

// --- The opening cut scene -----------------------------------------------------------------

void MissionCutScenes::NewCutScene() {
    bl::KeyValueStore& store = engine().store();
    // With the switch off this returns before the flag is written, so a later visit can still play
    // the scene.
    if (store.getInt(Keys::FirstTimeInLife) != 0 || !handler || !handler->CutSceneBool) return;
    startRoutine(InStartCutSceneFirstTime());
    // Written as the scene starts rather than when it ends, so a skip or a quit halfway through
    // does not make it play again.
    store.setInt(Keys::FirstTimeInLife, 1);
}

// An index without a camera does nothing, so the fixed five-shot loop also runs with a shorter
// list.
void MissionCutScenes::showShot(int i, bool shown) {
    if (i >= 0 && i < static_cast<int>(CutSceneInStartCameras.size())) {
        show(CutSceneInStartCameras[static_cast<std::size_t>(i)], shown);
    }
}

// The 24.25 s add up as 3.5 for the first shot, four rounds of 1.15 + 1 + 2.5 = 4.65 (18.6 in
// all), then 1.15 + 1 to close. The HUD returns at 23.25 s, behind the transition panel.
bl::Routine MissionCutScenes::InStartCutSceneFirstTime() {
    invokeRepeating("CutSceneTimmmer", 0, 1, &MissionCutScenes::CutSceneTimmmer);
    for (const bl::Ref<bl::GameObject>& panel : AllPanelCanvas)
        show(panel, false);
    show(TPS, false);
    show(CutSceneCanvas, true);
    showShot(0, true);
    co_await bl::waitSeconds(3.5);
    for (int shot = 1; shot <= 4; ++shot) {
        show(TransPanl, true);
        co_await bl::waitSeconds(1.15);
        // The next shot goes on before the last goes off, so there is no moment without a camera.
        // TransPanl is up for 1.15 s before the swap and 1 s after it, which hides the change.
        showShot(shot, true);
        showShot(shot - 1, false);
        co_await bl::waitSeconds(1);
        show(TransPanl, false);
        co_await bl::waitSeconds(2.5);
    }
    show(TransPanl, true);
    co_await bl::waitSeconds(1.15);
    showShot(4, false);
    show(CutSceneCanvas, false);
    for (const bl::Ref<bl::GameObject>& panel : AllPanelCanvas)
        show(panel, true);
    show(TPS, true);
    co_await bl::waitSeconds(1);
    show(TransPanl, false);
}

// Invoked at once and then every second, it counts down before it writes: from 24 the first text
// is 00:23, and 00:00 comes on the 24th tick, about 23 s in, just before the HUD returns. At 0 it
// cancels its own repetition.
void MissionCutScenes::CutSceneTimmmer() {
    if (CutSceneTime >= 0) CutSceneTime -= 1;
    const int t = static_cast<int>(CutSceneTime);
    m = t / 60;
    s = t % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", m, s);
    if (TimmerText) TimmerText->text = text;
    if (CutSceneTime == 0) cancelInvoke("CutSceneTimmmer");
}

void MissionCutScenes::SkipCutScene() {
    if (!handler) return;
    bl::Ref<MissionCutScenes> self(this);
    handler->ShowRewardedWithLoading(
        [self] {
            // The video ends long after the call, so the component is checked again before it is
            // used.
            if (self) self->SkipCutSceneAfterAd();
        },
        true);
}

// Brings about the end state of InStartCutSceneFirstTime from whatever point it had reached. The
// countdown is an invoke and not a routine, so it needs a cancel of its own, and all shots are
// hidden because any of them may be up.
void MissionCutScenes::SkipCutSceneAfterAd() {
    for (const bl::Ref<bl::GameObject>& panel : AllPanelCanvas)
        show(panel, true);
    show(TPS, true);
    show(TransPanl, false);
    stopAllRoutines();
    cancelInvoke("CutSceneTimmmer");
    show(CutSceneCanvas, false);
    for (const bl::Ref<bl::GameObject>& shot : CutSceneInStartCameras)
        show(shot, false);
}

void MissionCutScenes::CutsceneEnd() {
    if (!game) return;
    show(game->TpsCam, true);
    startRoutine(FadeIn());
    for (const bl::Ref<bl::CanvasGroup>& group : {game->MyCanvas, game->MyCanvasTps}) {
        if (group) group->interactable = true;
    }
}

// Raises both canvases' alpha in step with elapsed time: with fadeDuration 1, 0.25 s gives 0.25.
// The last pass writes exactly 1, and a fadeDuration of 0 gets there on the first pass without
// using the quotient. CutsceneEnd has already made the canvases interactable, so they take input
// during the fade.
bl::Routine MissionCutScenes::FadeIn() {
    float elapsed = 0;
    while (game) {
        elapsed += engine().time().deltaTime();
        const float alpha = std::min(1.0f, std::max(0.0f, elapsed / fadeDuration));
        for (const bl::Ref<bl::CanvasGroup>& group : {game->MyCanvas, game->MyCanvasTps}) {
            if (group) group->alpha = elapsed >= fadeDuration ? 1 : alpha;
        }
        if (elapsed >= fadeDuration) co_return;
        co_await bl::nextFrame();
    }
}

// --- The end scenes ------------------------------------------------------------------------

void MissionCutScenes::showStaged(int mission) {
    if (mission >= 0 && mission < static_cast<int>(CutSceneMissions.size())) {
        show(CutSceneMissions[static_cast<std::size_t>(mission)], true);
    }
}

void MissionCutScenes::showCaption(const char* caption) {
    // The HUD goes while the staged shot plays, and what was up comes back after it.
    hiddenHud_.clear();
    for (const bl::Ref<bl::GameObject>& panel : AllPanelCanvas) {
        // Only panels that are up are recorded. Whatever the caller hid beforehand stays out of
        // hiddenHud_, and CutScenesOff will not bring it back.
        if (panel && panel->activeSelf()) {
            hiddenHud_.push_back(panel);
            panel->setActive(false);
        }
    }
    show(EndSceneCanvas, true);
    if (EndSceneCaption) EndSceneCaption->text = caption;
}

// Finds the body of the active car or bike; on foot or in any other vehicle there is nothing to
// hold. The lookup is repeated on release, so the player must still be in the same vehicle then.
void MissionCutScenes::holdPlayer(bool held) {
    if (!game) return;
    bl::Rigidbody* body = nullptr;
    if (cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
        car && game->inCar()) {
        body = car->body();
    } else if (game->OnBike() && game->CurrentActiveBike) {
        body = game->CurrentActiveBike->getComponent<bl::Rigidbody>();
    }
    if (!body) return;
    if (held) {
        // Motion is cleared before the body turns kinematic, so the vehicle stands at rest when it
        // is released instead of shooting off at its old speed.
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    body->setIsKinematic(held);
}

void MissionCutScenes::CutScenesOn() {
    if (playing_) return;
    playing_ = true;
    startRoutine(TransToCut());
}

void MissionCutScenes::CutScenesOnFire() {
    if (playing_) return;
    playing_ = true;
    startRoutine(TransToCutFire());
}

bl::Routine MissionCutScenes::TransToCut() {
    // Read once, before the waits, so the staged shot and the car placed about 8.2 s later (1.1 +
    // 0.1 + 7) belong to the same mission.
    const int mission = missions ? missions->missionNumber() : -1;
    show(TransitionPanel, true);
    co_await bl::waitSeconds(kTransition);
    if (!game) co_return;
    // Runs before showCaption so that the mission boxes and the pause button are already down when
    // the HUD is recorded.
    if (results) results->MissionsDataFalse();
    show(game->RccCanvas, false);
    show(game->BikeCanvas, false);
    showStaged(mission);
    showCaption("SUSPECT ARRESTED");
    holdPlayer(true);
    if (game->CurrentLevelClone) gameObject().world().destroy(*game->CurrentLevelClone);
    // The escort has nothing left to follow.
    if (missions) show(missions->Helicopter, false);
    show(game->Rcc_cam, false);
    show(game->BikeFollowCamera, false);
    // The panel stays up 0.1 s beyond the camera change, which keeps the cut itself out of sight.
    co_await bl::waitSeconds(kCut);
    show(TransitionPanel, false);
    co_await bl::waitSeconds(kArrestScene);
    if (results) results->levelCompleted();
    PlaceMissionCar(mission, false);
}

bl::Routine MissionCutScenes::TransToCutFire() {
    const int mission = missions ? missions->missionNumber() : -1;
    show(TransitionPanel, true);
    co_await bl::waitSeconds(kTransition);
    if (!game) co_return;
    show(game->RccCanvas, false);
    show(game->BikeCanvas, false);
    if (missions) show(missions->Arrests, false);
    show(game->ShowTime, false);
    game->TimerPaused = false;
    if (missions) show(missions->MissionStatObj, false);
    if (results) show(results->PauseBtn, false);
    showStaged(mission);
    showCaption("SCENE SECURED");
    holdPlayer(true);
    show(game->Rcc_cam, false);
    if (game->OnBike()) show(game->BikeFollowCamera, false);
    co_await bl::waitSeconds(kCut);
    show(TransitionPanel, false);
    co_await bl::waitSeconds(kFireScene);
    if (results) {
        // levelCompleted brings the HUD back through CutScenesOff, and MissionsDataFalse then
        // takes the mission's parts and the pause button away again. MissionResults::AfterWait
        // shows that button 3 s later.
        results->levelCompleted();
        results->MissionsDataFalse();
    }
}

// Both lists must reach the number; the -1 used when there is no CrimeMissions is turned away here
// too. The car is moved before it is shown, so it is not seen jumping.
void MissionCutScenes::PlaceMissionCar(int mission, bool shown) {
    if (!results || mission < 0 || mission >= static_cast<int>(results->PoliceMissionsCar.size()) ||
        mission >= static_cast<int>(CarMissionTransform.size()))
        return;
    const bl::Ref<bl::GameObject>& car =
        results->PoliceMissionsCar[static_cast<std::size_t>(mission)];
    const bl::Ref<bl::GameObject>& at = CarMissionTransform[static_cast<std::size_t>(mission)];
    if (!car || !at) return;
    placeAt(*car, *at);
    car->setActive(shown);
}

// levelCompleted calls this for every completion, also when no end scene ran; hiddenHud_ is then
// empty and the hides change nothing. Only the car camera is restored here, as levelCompleted sets
// the cameras of the other vehicles itself.
void MissionCutScenes::CutScenesOff() {
    for (const bl::Ref<bl::GameObject>& scene : CutSceneMissions)
        show(scene, false);
    show(EndSceneCanvas, false);
    for (const bl::Ref<bl::GameObject>& panel : hiddenHud_)
        show(panel, true);
    hiddenHud_.clear();
    holdPlayer(false);
    playing_ = false;
    if (game && game->inCar()) show(game->Rcc_cam, true);
}

}  // namespace game
