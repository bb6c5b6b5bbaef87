#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/state/gameplay_events.h"

namespace game {

class AdsManager;

class CrimeMissions;
class GameController;
class MissionResults;

// The staged sequences of the gameplay scene. The opening cut scene plays once per
// installation, on the first visit with the remote switch on: five shots over 24.25 s with a
// countdown and a skip that costs a rewarded video. The end scenes close the crime missions: a
// transition panel covers the cut to a staged shot of the mission's end, which plays for 7 s
// after an arrest or 10 s at a destination before the mission completes. The player cannot
// skip those, and the player's vehicle is held while they play.
class MissionCutScenes : public bl::Component {
  public:
    bl::Ref<GameController> game;
    bl::Ref<CrimeMissions> missions;
    bl::Ref<MissionResults> results;

    std::vector<bl::Ref<bl::GameObject>> CutSceneInStartCameras;  // the five opening shots
    bl::Ref<bl::GameObject> TransPanl;
    std::vector<bl::Ref<bl::GameObject>> AllPanelCanvas;  // every gameplay panel
    bl::Ref<bl::GameObject> TPS;                          // the on-foot camera rig
    bl::Ref<bl::GameObject> CutSceneCanvas;
    bl::Ref<bl::Text> TimmerText;
    float CutSceneTime = 24;
    int m = 0;
    int s = 0;
    bl::Ref<bl::GameObject> TransitionPanel;
    std::vector<bl::Ref<bl::GameObject>> CutSceneMissions;  // by mission number; may be absent
    std::vector<bl::Ref<bl::GameObject>> CarMissionTransform;
    float fadeDuration = 1;
    // The letterbox and caption over the end scenes.
    bl::Ref<bl::GameObject> EndSceneCanvas;
    bl::Ref<bl::Text> EndSceneCaption;
    bl::Ref<AdsManager> handler;

    static constexpr float kTransition = 1.1f;
    static constexpr float kCut = 0.1f;
    static constexpr float kArrestScene = 7;
    static constexpr float kFireScene = 10;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void NewCutScene();
    void CutSceneTimmmer();
    void SkipCutScene();
    void SkipCutSceneAfterAd();
    void CutsceneEnd();
    void CutScenesOn();
    void CutScenesOnFire();
    void CutScenesOff();

    // Puts mission m's backup police car at its place (`CarMissionTransform[m]`), at rest,
    // and shows or hides it. Nothing for a number without one.
    void PlaceMissionCar(int m, bool shown);

    // An end scene is playing.
    bool playing() const { return playing_; }

  private:
    bl::Routine InStartCutSceneFirstTime();
    bl::Routine TransToCut();
    bl::Routine TransToCutFire();
    bl::Routine FadeIn();
    void showShot(int i, bool shown);
    void showStaged(int mission);
    void showCaption(const char* caption);
    // The player's vehicle stands still while the staged shot plays.
    void holdPlayer(bool held);
    bool playing_ = false;
    std::vector<bl::Ref<bl::GameObject>> hiddenHud_;  // the HUD put away for an end scene
    EventSubscriptions subscriptions_;
};

}  // namespace game
