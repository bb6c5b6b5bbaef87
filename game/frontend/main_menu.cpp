/*
 * Turns button presses into panel switches, saved settings, advertisement requests and analytics
 * events, and decides at start which panel opens. The saved Profile number drives the first run:
 * start() moves it from 0 to 1, RewardToSpinBtn from 1 to 2, and SpinToMainMenu or DailyToMain on
 * to 3, without an interstitial on that last step. A scene is requested by showing the loading
 * panel and writing LoadScene::SceneName. The ad handler is fetched in start() and may be absent,
 * so its uses are guarded.
 */
#include "game/frontend/main_menu.h"

#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/daily_offer.h"
#include "game/frontend/front_end_sound.h"
#include "game/frontend/load_scene.h"
#include "game/rewards/reward_timer.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "game/state/sound_manager.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

bl::Ref<MainMenu> MainMenu::instance;

// Callers use handler without a test of their own once this returns true, so the null check has to
// stay in front.
bool MainMenu::menuAds() const {
    return handler && handler->MenuAds;
}

void MainMenu::awake() {
    instance = this;
}

void MainMenu::onDestroy() {
    // Shared pointers are cleared only while they still refer to this menu, so a newer menu that
    // has already registered keeps its place.
    if (instance.get() == this) instance = nullptr;
    if (AdsTimerManager::MainMenuScreen == this) AdsTimerManager::MainMenuScreen = nullptr;
}

void MainMenu::start() {
    instance = this;
    AdsTimerManager::MainMenuScreen = this;
    handler = AdsManager::Instance;
    bl::KeyValueStore& store = engine().store();
    if (!store.hasKey(Keys::musicVolume)) store.setFloat(Keys::musicVolume, 1);
    const float volume = store.getFloat(Keys::musicVolume, 1);
    // Set without notifying, so restoring the saved volume does not count as a change made by the
    // player.
    if (volumeSlider) volumeSlider->setValueWithoutNotify(volume);
    engine().audio().setMasterVolume(volume);
    control_Change(store.getInt(Keys::cotrolset, 0));
    engine().time().setTimeScale(1);
    for (const auto& o : {SettingDialogue, ExitDialogue, Shop, LoadingScreen})
        show(o, false);
    if (handler) handler->ShowTopBannerWithMediation();
    const std::string lastClaim = store.getString(Keys::LastClaimed, "");
    if (store.getInt(Keys::Profile, 0) != 0) {
        show(MainMenuCanvas, true);
        // The countdown is tested first, so FirstFor is asked only when a claim is due.
        if (secondsToClaim() < 1 && DailyOffer::FirstFor(gameObject().world(), lastClaim)) Daily();
    } else {
        show(DailyReward, true);
        store.setInt(Keys::Profile, 1);
        // The result is ignored: the reward panel is already open, and the call is made for its
        // effect alone.
        DailyOffer::FirstFor(gameObject().world(), lastClaim);
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->playMainMenuSound();
}

void MainMenu::control_Change(int id) {
    // The car-physics package numbers its steering modes differently from the saved scheme.
    static constexpr int kMobileMode[3] = {0, 2, 1};
    // An id outside 0..2 changes nothing, not even the saved scheme. Otherwise one control panel
    // stays visible and the id is translated: scheme 1 sets package mode 2, scheme 2 sets mode 1,
    // and the untranslated id is saved.
    if (id < 0 || id > 2) return;
    for (int i = 0; i < 3; ++i)
        show(controls[static_cast<std::size_t>(i)], i == id);
    bl::carphysics::CarPhysics::of(engine()).setMobileController(kMobileMode[id]);
    engine().store().setInt(Keys::cotrolset, id);
}

void MainMenu::ChangeVolume() {
    if (!volumeSlider) return;
    engine().audio().setMasterVolume(volumeSlider->value());
    Save();
    Analytics::Log(AnalyticsEvents::MM_Change_Volume_Btn);
}

void MainMenu::Save() {
    if (volumeSlider) engine().store().setFloat(Keys::musicVolume, volumeSlider->value());
}

void MainMenu::PlayBtn() {
    // With Changeflow on, a nonzero RemoveAdsTimer leads straight to gameplay, while 0 opens the
    // offer panel and loads nothing yet. In the other case, or without a handler, NextScene is
    // requested. The click and both events follow on each path.
    if (handler && handler->Changeflow) {
        if (engine().store().getInt(Keys::RemoveAdsTimer, 0) != 0) {
            LoadGamePlay();
        } else {
            show(RemoveAdsPanel, true);
            ShowMedB();
        }
    } else {
        show(LoadingScreen, true);
        LoadScene::SceneName = sceneName(NextScene);
    }
    FrontEndSound::Click();
    Analytics::Log(AnalyticsEvents::MM_Play_Click);
    Analytics::Log(AnalyticsEvents::MM_Play_Btn_Click);
}

void MainMenu::LoadGamePlay() {
    show(LoadingScreen, true);
    LoadScene::SceneName = sceneName(Scenes::Gameplay);
}

void MainMenu::LikeAdsBtn() {
    // Gameplay is requested before any advertisement, so getting there does not depend on a
    // handler being present.
    LoadGamePlay();
    if (handler) {
        handler->ShowTopBannerWithMediation();
        if (handler->MenuAds) handler->ShowAdmobInterstitial2WithLoading();
    }
    FrontEndSound::Click();
    Analytics::Log(AnalyticsEvents::MM_LikeAds_Btn_Click);
}

void MainMenu::WatchVIdeo() {
    if (!handler) return;
    // The video may end after this menu is gone, so the callback holds a Ref and tests it before
    // granting the reward.
    bl::Ref<MainMenu> self(this);
    handler->ShowRewardedWithLoading(
        [self] {
            if (self) self->RewGrant();
        },
        true);
}

void MainMenu::RewGrant() {
    SaveData& data = SaveData::Instance();
    // The setter takes the new total, not the gain: 1200 coins become 1700.
    data.setCoins(data.Coins() + kCashVideoReward);
    show(REWARDPANEL, true);
    if (handler) handler->ShowMediumRect();
    Analytics::Log(AnalyticsEvents::MM_Watch_Video_Cash_Btn);
}

void MainMenu::ShowAD() {
    if (menuAds()) handler->ShowAdmobInterstitial2WithLoading();
}

void MainMenu::ShowInt() {
    if (menuAds()) handler->ShowInterstitialWithLoading();
}

void MainMenu::ShowMedB() {
    if (handler) handler->ShowMediumRect();
}

void MainMenu::HideMedb() {
    if (handler) handler->ShowTopBannerWithMediation();
}

float MainMenu::secondsToClaim() {
    // The calendar's own countdown when its panel has started, else the same figure from the
    // saved claim: the menu works whichever of the two started first.
    return RewardTimer::instance
               ? RewardTimer::instance->timeRemaining
               : RewardTimer::SecondsUntilNextClaim(engine().store(), engine().clock().now());
}

void MainMenu::Daily() {
    bl::logInfo("Daily");
    // Less than a second left counts as due, the same limit as in start(): 0.4 opens the panel,
    // 1.0 does not.
    if (secondsToClaim() < 1) show(DailyReward, true);
}

void MainMenu::DialogueOpen(bl::GameObject& panel) {
    FrontEndSound::Click();
    panel.setActive(true);
}

void MainMenu::openLink(const std::string& link) {
    FrontEndSound::Click();
    engine().application().openUrl(link);
}

void MainMenu::Exit() {
    FrontEndSound::Click();
    Analytics::Log(AnalyticsEvents::MM_Exit_Game_Btn);
    engine().application().quit();
}

void MainMenu::NoBtnInExit() {
    if (menuAds()) handler->ShowAdmobInterstitial2WithLoading();
    Analytics::Log(AnalyticsEvents::MM_No_Btn_In_Exit);
}

void MainMenu::MainToSpinBtn() {
    show(SpinWheelCanvas, true);
    show(MainMenuCanvas, false);
    Analytics::Log(AnalyticsEvents::Main_Menu_To_Spin_Btn);
}

void MainMenu::RewardToSpinBtn() {
    bl::KeyValueStore& store = engine().store();
    // Open only at first-run step 1. Storing 2 below makes a second press do nothing and tells
    // SpinToMainMenu that the player came from the first reward.
    if (store.getInt(Keys::Profile, 0) != 1) return;
    show(SpinWheelCanvas, true);
    show(MainMenuCanvas, false);
    store.setInt(Keys::Profile, 2);
}

void MainMenu::SpinToMainMenu() {
    show(MainMenuCanvas, true);
    show(SpinCanvas, false);
    bl::KeyValueStore& store = engine().store();
    // Step 2 marks the return from the first-run spin: it ends the sequence at 3 and skips the
    // interstitial that other returns may show.
    if (store.getInt(Keys::Profile, 0) == 2) {
        store.setInt(Keys::Profile, 3);
    } else if (menuAds()) {
        handler->ShowAdmobInterstitial2WithLoading();
    }
    Analytics::Log(AnalyticsEvents::MM_Spin_Back_Btn);
}

void MainMenu::DailyToMain() {
    bl::KeyValueStore& store = engine().store();
    // Leaving the reward at step 1 ends the first run without the wheel, and also without an
    // interstitial.
    if (store.getInt(Keys::Profile, 0) == 1) {
        store.setInt(Keys::Profile, 3);
    } else if (menuAds()) {
        handler->ShowAdmobInterstitial2WithLoading();
    }
    Analytics::Log(AnalyticsEvents::MM_Daily_Reward_Back_Btn);
}

// This handler and those after it, up to ContinueBtnGA, log one event and change no state; panels
// are not opened or closed here.
void MainMenu::PlayerProfileSaveBtn() {
    Analytics::Log(AnalyticsEvents::MM_Player_Profile_Save_Btn);
}

void MainMenu::PlayerProfileSaveBtnGA() {
    Analytics::Log(AnalyticsEvents::MM_Player_Profile_Save_Btn);
}

void MainMenu::ExitGamesBtn() {
    Analytics::Log(AnalyticsEvents::MM_Exit_Games_Btn);
}

void MainMenu::PrivacyPolicyBtn() {
    Analytics::Log(AnalyticsEvents::MM_Privacy_Policy_Btn);
}

void MainMenu::MoreGamesBtn() {
    Analytics::Log(AnalyticsEvents::MM_More_Games_Btn);
}

void MainMenu::StoreBtn() {
    Analytics::Log(AnalyticsEvents::MM_Store_Click_Btn);
}

void MainMenu::DailyRewardBtn() {
    Analytics::Log(AnalyticsEvents::MM_Daily_Reward_Btn);
}

void MainMenu::PlayerProfileBtn() {
    Analytics::Log(AnalyticsEvents::MM_Player_Profile_Btn);
}

void MainMenu::GemsPlusBtn() {
    Analytics::Log(AnalyticsEvents::MM_Gems_Plus_Btn);
}

void MainMenu::SettingBtn() {
    Analytics::Log(AnalyticsEvents::MM_Setting_Btn);
}

void MainMenu::SettingSaveBtn() {
    Analytics::Log(AnalyticsEvents::MM_Setting_Save_Btn);
}

void MainMenu::CashPlusBtn() {
    Analytics::Log(AnalyticsEvents::MM_Cash_Plus_Btn);
}

void MainMenu::StoreBackBtn() {
    Analytics::Log(AnalyticsEvents::MM_Store_Back_Btn);
}

void MainMenu::ContinueBtnGA() {
    Analytics::Log(AnalyticsEvents::MM_Cash_Reward_Continue_Btn);
}

void MainMenu::LogEvent(const std::string& name) {
    Analytics::LogBoth(name);
}

}  // namespace game
