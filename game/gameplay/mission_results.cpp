/*
 * Takes a mission from its end back to roaming, or into another try. A completion restores the
 * world and pays at once, then an invoke opens the complete panel, where the reward can be
 * doubled; a failure notes which mission it was and lets a routine open the failed panel and stop
 * time. The reward fields are reset by checkLevelReward and read later by ResetLevel and
 * doubleTheReward, so they always describe the latest completion. Rewarded videos pay through
 * callbacks that check the component is still there. The component also serves as the gameplay
 * screen of AdsTimerManager between awake and onDestroy.
 */
#include "game/gameplay/mission_results.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_cut_scenes.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

namespace cp = bl::carphysics;

namespace {

// The stats are looked up from the car's own object through its parents. Null when there is no
// active vehicle or it carries no stats, which callers must test.
PlayerStats* activeCarStats(bl::Engine& engine) {
    cp::CarController* car = cp::CarPhysics::of(engine).activePlayerVehicle();
    return car ? car->gameObject().getComponentInParent<PlayerStats>() : nullptr;
}

}  // namespace

void MissionResults::awake() {
    // A static pointer that does not keep this component alive by itself, hence the reset in
    // onDestroy.
    AdsTimerManager::GameplayScreen = this;
    GameplayEvents& board = GameplayEvents::of(engine());
    bl::Ref<MissionResults> self(this);
    // A time-out fails the mission: its state is cleared and the failed panel follows.
    subscriptions_.on<MissionTimedOut>(board, board.missionTimedOut,
                                       [self](const MissionTimedOut&) {
                                           if (!self) return;
                                           self->startFailedDialogue();
                                           self->MissionsDataFalse();
                                       });
}

void MissionResults::onDestroy() {
    subscriptions_.clear();
    // Cleared only while it still points here, so a screen that registered later keeps its place.
    if (AdsTimerManager::GameplayScreen == this) AdsTimerManager::GameplayScreen = nullptr;
}

void MissionResults::start() {
    handler = AdsManager::Instance;
    showRewardCount();
    RemoveAddBts();
}

bool MissionResults::PlayingMission() const {
    return game && game->PlayingMission;
}

void MissionResults::RunOfferClock(float seconds) {
    if (offers) offers->runClock(seconds);
}

void MissionResults::RefreshRemoveAdButton() {
    RemoveAddBts();
}

// --- Completion ----------------------------------------------------------------------------

void MissionResults::levelCompleted() {
    // The order matters: the reward and the level unlock read Keys::Mode, which ResetLevel sets to
    // 0 three seconds later, and the end scene is closed before the vehicle's own canvases and
    // cameras are chosen.
    if (!game) return;
    GameController& g = *game;
    for (const bl::Ref<bl::GameObject>& car : g.EnvirnmentCars)
        show(car, true);
    g.PlayingMission = false;
    show(g.ShowTime, false);
    g.TimerPaused = false;
    if (missions) {
        show(missions->SirenBtn, true);
        if (missions->SirenSound) missions->SirenSound->stop();
    }
    if (PlayerStats* stats = activeCarStats(engine()); stats && g.inCar()) {
        // The raised drag slows the car after the finish; PlayerCarDrag sets it to 0.01 after 3 s,
        // provided the player is still in a car.
        stats->currentDrag = 10;
        invoke("PlayerCarDrag", 3, &MissionResults::PlayerCarDrag);
    }
    if (missions) {
        show(missions->MissionStatObj, false);
        // The countdown stops with the completion, so it cannot time out a mission that has just
        // been won.
        missions->cancelInvoke("GameTimer");
    }
    checkLevelReward();
    bl::KeyValueStore& store = engine().store();
    // Unlocks the next level only in race mode and only when the newest unlocked level was played.
    // With CurrentLevel 2 and Level() 3 the condition 3 == 2 + 1 holds and Level() becomes 4;
    // replaying CurrentLevel 1 leaves it at 3.
    if (SaveData* save = SaveData::instance; save && store.getInt(Keys::Mode) == 1 &&
                                             save->Level() == save->CurrentLevel + 1 &&
                                             g.playableLevels >= save->Level()) {
        save->setLevel(save->Level() + 1);
    }
    Game_Dialogues& d = g.Game_Elements;
    // Despite its name this is a flag: set, it selects the arrest text and puts the arrest bar and
    // the helicopter away. It is cleared here so that the next completion starts with the ordinary
    // text.
    if (g.misionNumber) {
        show(d.ArrestedText, true);
        g.misionNumber = false;
        if (missions) {
            show(missions->Arrests, false);
            show(missions->Helicopter, false);
        }
    } else {
        show(d.levelCompleteText, true);
    }
    // Comes before the branches below because it restores the recorded HUD and may turn the car
    // camera on; the branch for the current vehicle then has the last word.
    if (cutScenes) cutScenes->CutScenesOff();
    if (g.OnBike()) {
        if (missions) show(missions->BikeExitBtn, true);
        show(g.BikeCanvas, true);
        show(g.BikeFollowCamera, true);
        show(g.Rcc_cam, false);
    } else if (g.inCar()) {
        show(g.RccCanvas, true);
        show(g.Rcc_cam, true);
        if (missions) show(missions->ExitBtn, true);
        show(g.BikeFollowCamera, false);
    } else if (g.InHelicopter()) {
        show(g.HelicopterCanvas, true);
        show(g.HelicopterCameraMain, true);
        show(g.HelicopterExitBtn, true);
        show(g.BikeCanvas, false);
        show(g.BikeFollowCamera, false);
        show(g.Rcc_cam, false);
        show(g.RccCanvas, false);
    } else if (g.InBoat()) {
        show(g.BoatExitBtn, true);
    }
    if (missions && missions->Arrest) missions->Arrest->setFillAmount(0);
    // The world is restored now, but the panel waits 3 s while the arrest or completion text is
    // read.
    invoke("completeDialogue", kCompletePanelDelay, &MissionResults::completeDialogue);
    if (g.CurrentLevelClone) g.gameObject().world().destroy(*g.CurrentLevelClone);
    // Listeners are told last, when coins, level and HUD are already up to date. The number is -1
    // without a CrimeMissions.
    GameplayEvents::of(engine()).missionCompleted.invoke(
        {missions ? missions->missionNumber() : -1});
}

void MissionResults::PlayerCarDrag() {
    if (!game || !game->inCar()) return;
    if (PlayerStats* stats = activeCarStats(engine())) stats->currentDrag = 0.01f;
}

// Clears the previous completion's reward first, so each early return leaves nothing paid and no
// double on offer. A level that pays 500 adds 500 coins here and keeps 500 in paidReward_ for
// doubleTheReward.
void MissionResults::checkLevelReward() {
    paidReward_ = 0;
    doubled_ = false;
    offerDouble_ = false;
    if (!game) return;
    GameController& g = *game;
    Game_Dialogues& d = g.Game_Elements;
    const bool raceMode = engine().store().getInt(Keys::Mode) == 1;
    // Outside race mode the index is 0, so all other missions are paid from the first level
    // record.
    const int index = raceMode && SaveData::instance ? SaveData::instance->CurrentLevelRace : 0;
    if (index < 0 || index >= static_cast<int>(g.levels.size())) {
        bl::logError("MissionResults: no level record ", index, " to pay from");
        show(d.gameCompleteRewardCoinsObj, false);
        return;
    }
    const Level_Data& level = g.levels[static_cast<std::size_t>(index)];
    if (!level.isRewardBase) {
        show(d.gameCompleteRewardCoinsObj, false);
        return;
    }
    offerDouble_ = true;
    if (level.coinReward <= 0) {
        show(d.gameCompleteRewardCoinsObj, false);
        return;
    }
    show(d.gameCompleteRewardCoinsObj, true);
    if (d.levelCompleteReward) d.levelCompleteReward->text = std::to_string(level.coinReward);
    paidReward_ = level.coinReward;
    if (SaveData* save = SaveData::instance) save->setCoins(save->Coins() + level.coinReward);
}

void MissionResults::completeDialogue() {
    if (!game) return;
    show(game->Game_Elements.ArrestedText, false);
    show(game->Game_Elements.levelCompleteText, false);
    AfterWait();
}

// Second half of completeDialogue. The pause button that MissionsDataFalse hid at the end of a
// mission comes back here.
void MissionResults::AfterWait() {
    if (handler) handler->ShowMediumRect();
    if (game) show(game->Game_Elements.LevelComplete, true);
    ResetLevel();
    show(PauseBtn, true);
}

void MissionResults::ResetLevel() {
    if (!game) return;
    for (const Level_Data& level : game->levels)
        show(level.LevelObject, false);
    if (Hud) Hud->alpha = 1;
    // Only a reward that can be doubled offers the video.
    show(game->Game_Elements.doubleRewardBtn, offerDouble_ && !doubled_);
    if (missions) show(missions->ExitBtn, true);
    // Leaves race mode. It must not happen before levelCompleted has read the mode, or a race
    // would be paid from record 0 and unlock nothing.
    engine().store().setInt(Keys::Mode, 0);
    Analytics::Log(AnalyticsEvents::GP_Complete_NoThanks_Btn);
}

void MissionResults::ContinueBtn() {
    if (!game) return;
    show(game->Game_Elements.LevelComplete, false);
    if (handler) handler->ShowTopBannerWithMediation();
    if (offers) offers->OnLevelCompleteSpningtime();
}

void MissionResults::NextBtn() {
    if (!game) return;
    if (SaveData* save = SaveData::instance) {
        const int playable = game->playableLevels;
        // Steps on while both the current and the newest level lie below the last playable one:
        // with 10 playable, CurrentLevel 3 and Level() 5 lead to 4. At the end of the list a
        // random level is drawn instead, and max keeps the upper bound at 1 or more when only one
        // level is playable.
        if (save->CurrentLevel < playable - 1 && save->Level() < playable) {
            save->CurrentLevel += 1;
        } else {
            save->CurrentLevel = engine().random().range(0, std::max(1, playable - 1));
        }
    }
    // The scene loads afresh behind the loading screen.
    game->restart();
}

void MissionResults::doubleRewardBtn() {
    if (!handler) return;
    bl::Ref<MissionResults> self(this);
    handler->ShowRewardedWithLoading(
        [self] {
            if (self) self->doubleTheReward();
        },
        true);
}

void MissionResults::doubleTheReward() {
    if (!game) return;
    // Once per completion: the reward this completion paid, paid once more; the panel shows
    // what the player received in all. No level record changes.
    if (doubled_) return;
    // Set before the coins are added, so a second callback for the same completion returns above.
    // After a reward of 500 the text reads 1000 while the balance grows by another 500.
    doubled_ = true;
    Game_Dialogues& d = game->Game_Elements;
    if (d.levelCompleteReward) d.levelCompleteReward->text = std::to_string(2 * paidReward_);
    if (SaveData* save = SaveData::instance; save && paidReward_ > 0) {
        save->setCoins(save->Coins() + paidReward_);
    }
    show(d.doubleRewardBtn, false);
    if (handler) handler->ShowTopBannerWithMediation();
    Analytics::Log(AnalyticsEvents::GP_Complete_2x_Btn);
}

void MissionResults::doubleRewardPark() {
    if (!handler) return;
    bl::Ref<MissionResults> self(this);
    handler->ShowRewardedWithLoading(
        [self] {
            if (self) self->doubleTheRewardPark();
        },
        true);
}

void MissionResults::ParkContinueBtn() {
    show(ParkComple, false);
    if (handler) handler->ShowTopBannerWithMediation();
}

void MissionResults::doubleTheRewardPark() {
    // The panel must still be up when the video ends. Since paying also hides it, the bonus is
    // given once per showing, and not at all if the player has already left the panel.
    if (!ParkComple || !ParkComple->activeSelf()) return;
    if (SaveData* save = SaveData::instance) save->setCoins(save->Coins() + kParkBonus);
    show(ParkComple, false);
    if (game) show(game->Game_Elements.doubleRewardBtn, true);
    if (handler) handler->ShowTopBannerWithMediation();
}

// --- Failure -------------------------------------------------------------------------------

void MissionResults::MissionFail() {
    // The text shows at once and bridges the 4.5 s until failedDialogue swaps it for the panel.
    if (game) show(game->Game_Elements.levelFailedText, true);
    startFailedDialogue();
}

void MissionResults::startFailedDialogue() {
    // The number is noted now because the panel opens only after the delay; describeFailure reads
    // it then. It is -1 when there is no CrimeMissions.
    failedMission_ = missions ? missions->missionNumber() : -1;
    startRoutine(failedDialogue());
}

bl::Routine MissionResults::failedDialogue() {
    // The countdown is stopped before the wait, so it cannot run out and start a second failure in
    // the meantime.
    if (missions) missions->cancelInvoke("GameTimer");
    co_await bl::waitSeconds(kFailedPanelDelay);
    if (!game) co_return;
    GameController& g = *game;
    show(g.Game_Elements.LevelFailed, true);
    show(g.Game_Elements.levelFailedText, false);
    if (handler) handler->ShowMediumRect();
    if (g.CurrentLevelClone) g.gameObject().world().destroy(*g.CurrentLevelClone);
    // The escort followed the level's getaway car: it goes with it.
    if (missions) show(missions->Helicopter, false);
    // Time stops only after the delay has passed and the panel is up. RestartSameMission sets the
    // scale back to 1.
    engine().time().setTimeScale(0);
}

// A number within the mission range gives the title plus the reason, as in "BANK ROBBERY: time ran
// out". Anything else, such as the -1 that RestartSameMission leaves, is put down to the wrecked
// car. The range check also guards the index into the records.
void MissionResults::describeFailure() {
    const bool mission =
        missions && failedMission_ >= 0 && failedMission_ < CrimeMissions::kMissionCount;
    if (FailedTitle) FailedTitle->text = mission ? "MISSION FAILED" : "CAR WRECKED";
    if (FailedReason) {
        FailedReason->text =
            mission ? missions->records[static_cast<std::size_t>(failedMission_)].title +
                          ": time ran out"
                    : "Your car is beyond repair";
    }
}

// Hides what belongs to a running mission, on a time-out as well as around the end scenes. It
// takes the pause button too, so whoever calls it relies on AfterWait or RestartSameMission to
// show that again.
void MissionResults::MissionsDataFalse() {
    if (!game) return;
    GameController& g = *game;
    if (missions) {
        show(missions->Arrests, false);
        show(missions->MissionStatObj, false);
    }
    show(g.ShowTime, false);
    g.TimerPaused = false;
    show(PauseBtn, false);
    for (const bl::Ref<bl::GameObject>& car : PoliceMissionsCar)
        show(car, false);
}

// A mission still in progress restarts in place; otherwise the whole scene is loaded again, with
// an interstitial if ResumeAd is set.
void MissionResults::RestartMissioninGamePlay() {
    if (!game) return;
    if (game->PlayingMission) {
        RestartSameMission();
    } else {
        game->restart();
        if (handler && handler->ResumeAd) handler->ShowInterstitialWithLoading();
    }
    Analytics::Log(AnalyticsEvents::GP_Restart_Same_Missions_Btn);
}

// Undoes what the failure left behind before the mission is accepted again: the old countdown, the
// old level clone and the stopped time. The panels are hidden only after the new start.
void MissionResults::RestartSameMission() {
    if (!game) return;
    GameController& g = *game;
    show(PauseBtn, true);
    if (missions) missions->cancelInvoke("GameTimer");
    if (g.CurrentLevelClone) g.gameObject().world().destroy(*g.CurrentLevelClone);
    // Reset by hand so that nothing below takes the destroyed level for a running one.
    g.CurrentLevelClone = nullptr;
    engine().time().setTimeScale(1);
    failedMission_ = -1;
    MissionInstantiate();
    // Set after MissionInstantiate, so the new try has the full time whatever the accept call left
    // in LevelTime. The timer text goes back to white along with it.
    g.LevelTime = CrimeMissions::kMissionSeconds;
    if (g.Game_Elements.Timer_txt) g.Game_Elements.Timer_txt->color = bl::Color::white();
    show(g.Game_Elements.LevelFailed, false);
    show(g.Game_Elements.PauseMenu, false);
    g.Hidemb();
    Analytics::Log(AnalyticsEvents::GP_Restart_Same_Mission_Btn);
}

// Starts the mission whose number is stored under Keys::MissionRandomValue, using the same methods
// as a fresh accept. 0 to 9 have a method each, 10 to 19 go to the helicopter chases and 20 to 24
// to the boats: 12 fails no case but default and passes m <= 19. A number outside 0 to 24 is
// logged and starts nothing.
void MissionResults::MissionInstantiate() {
    const int m = engine().store().getInt(Keys::MissionRandomValue);
    if (m < 0 || m > 24) {
        bl::logError("Invalid Mission Index: ", m);
        return;
    }
    if (!missions) return;
    CrimeMissions& c = *missions;
    switch (m) {
        case 0:
            c.AcceptMissionBankRobberyCar();
            break;
        case 1:
            c.AcceptMissionPlaneCrashFun();
            break;
        case 2:
            c.AcceptMissionSPEEDONE();
            break;
        case 3:
            c.AcceptMissionKidnapFun();
            break;
        case 4:
            c.AcceptMissionAccidentCar_Fun();
            break;
        case 5:
            c.AcceptMissionSPEEDtwo();
            break;
        case 6:
            c.AcceptMissionPersonDrug_Fun();
            break;
        case 7:
            c.AcceptMissionBombBlast_Fun();
            break;
        case 8:
            c.AcceptMissionSPEEDthree();
            break;
        case 9:
            c.AcceptMissionSmuggling_Fun();
            break;
        default:
            if (m <= 19) {
                c.HelicopterChaseMissions();
            } else {
                c.BoatMissions();
            }
    }
}

// --- The ad-free offer ---------------------------------------------------------------------

void MissionResults::RemoveAddBts() {
    // A stored 1 hides the button; a missing or different value leaves the offer on screen.
    show(RccRemoveAd, engine().store().getInt(Keys::RemoveAdsTimer) != 1);
}

void MissionResults::RemoveAdfor15mins() {
    if (!handler) return;
    bl::Ref<MissionResults> self(this);
    handler->ShowRewardedWithLoading(
        [self] {
            if (self) self->RewardCounting();
        },
        true);
}

// Counts one watched video. With kVideosForAdFree at 3 the count goes 0, 1, 2, and the third video
// sets it back to 0 and grants the ad-free period instead of showing 3/3. The count lives in this
// component and is not written to the store.
void MissionResults::RewardCounting() {
    if (RewardCount < kVideosForAdFree - 1) {
        ++RewardCount;
    } else {
        RewardCount = 0;
        show(RemoveAdPanel, false);
        // The period starts before RemoveAddBts, so the button is redrawn from the state that
        // follows the grant.
        RemoveADStop();
        RemoveAddBts();
        if (game) game->HideMB();
    }
    showRewardCount();
}

void MissionResults::showRewardCount() {
    // The 3 is written out here, so a change to kVideosForAdFree needs this text changed as well.
    const std::string count = std::to_string(RewardCount) + "/3";
    if (RewardCountText) RewardCountText->text = count;
    if (rewardcountText2) rewardcountText2->text = count;
}

// Takes down offers that are already on screen, then has the timer start the period. Without a
// timer instance only the offers are hidden.
void MissionResults::RemoveADStop() {
    if (offers) {
        for (const bl::Ref<bl::GameObject>& picture : offers->MyOffers)
            show(picture, false);
        show(offers->FreeCashPanel, false);
    }
    if (AdsTimerManager* timer = AdsTimerManager::Instance.get()) timer->RemoveAdfor15mins();
}

}  // namespace game
