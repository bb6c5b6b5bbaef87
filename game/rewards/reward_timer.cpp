/*
 * Runs a seven-day reward ladder with a wait of kDaySeconds between claims. Progress lives in the
 * key-value store: lastClaimedDay is the index of the day on offer or last claimed, the Day flags
 * mark claimed days, and clicked tells whether the ladder has already stepped for the current
 * wait. Check, run from start and on each fixed step, refreshes the countdown and offers a day
 * once the wait is over; ClaimReward pays it and restarts the wait. Reward2x can then add a second
 * payment through RewardGrant.
 */
#include "game/rewards/reward_timer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/rewards/stored_time.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"

namespace game {

bl::Ref<RewardTimer> RewardTimer::instance;

namespace {

struct DayReward {
    int cash, gems, nos, vehicle;  // vehicle: -1 for none
    const char* message;
    AnalyticsEvent event;
};

// Index = day − 1.
const DayReward kClaim[RewardTimer::kDays] = {
    {200, 0, 0, -1, "YOU GOT<color=yellow> 200 </color>CASH REWARD!",
     AnalyticsEvents::DR_Day_1_Claim},
    {0, 0, 0, 4, "YOU HAVE<color=yellow> UNLOCK </color>THIS POLICE CAR!",
     AnalyticsEvents::DR_Day_2_Claim},
    {0, 100, 0, -1, "YOU GOT<color=yellow> 100 </color>GEMS !", AnalyticsEvents::DR_Day_3_Claim},
    {0, 0, 0, 1, "YOU HAVE<color=yellow> UNLOCK </color>THIS POLICE BIKE!",
     AnalyticsEvents::DR_Day_4_Claim},
    {1000, 0, 0, -1, "YOU GOT<color=yellow> 1000 </color>CASH REWARD!",
     AnalyticsEvents::DR_Day_5_Claim},
    {0, 400, 0, -1, "YOU GOT<color=yellow> 400 </color>GEMS!", AnalyticsEvents::DR_Day_6_Claim},
    {0, 0, 0, 11, "YOU HAVE<color=yellow> UNLOCK </color>THIS POLICE CAR!",
     AnalyticsEvents::DR_Day_7_Claim},
};

// Paid on top of kClaim, while the cash and gem texts name the total: day 1 adds 200 to the 200
// already paid and says 400.
const DayReward kDouble[RewardTimer::kDays] = {
    {200, 0, 0, -1, "YOU GOT<color=yellow> 400 </color>CASH REWARD!",
     AnalyticsEvents::DR_Day_1_Claim},
    {400, 0, 0, 1, "YOU HAVE<color=yellow> UNLOCK </color>POLICE CAR AND GOT CASH!",
     AnalyticsEvents::DR_Day_2_Claim},
    {0, 100, 0, -1, "YOU GOT<color=yellow> 200 </color>GEMS !", AnalyticsEvents::DR_Day_3_Claim},
    {0, 0, 5, 4, "YOU HAVE<color=yellow> UNLOCK </color>POLICE CAR AND GOT 5 NOS!",
     AnalyticsEvents::DR_Day_4_Claim},
    {1000, 0, 0, -1, "YOU GOT<color=yellow> 2000 </color>CASH REWARD!",
     AnalyticsEvents::DR_Day_5_Claim},
    {0, 400, 0, -1, "YOU GOT<color=yellow> 800 </color>GEMS!", AnalyticsEvents::DR_Day_6_Claim},
    {2000, 0, 0, -1, "YOU HAVE<color=yellow> UNLOCK </color>POLICE CAR AND GOT CASH!",
     AnalyticsEvents::DR_Day_7_Claim},
};

double secondsBetween(bl::WallTime from, bl::WallTime to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

bl::KeyValueStore& RewardTimer::store() const {
    return engine().store();
}

float RewardTimer::SecondsUntilNextClaim(const bl::KeyValueStore& store, bl::WallTime now) {
    auto last = StoredTime::Parse(store.getString(Keys::LastClaimed, ""));
    // With no readable claim time there is no wait.
    if (!last) return 0;
    const double left = kDaySeconds - secondsBetween(*last, now);
    // A clock set back to before the claim would give more than a full wait; the clamp holds that
    // to kDaySeconds, and a wait long over to 0.
    return static_cast<float>(std::clamp(left, 0.0, static_cast<double>(kDaySeconds)));
}

std::string RewardTimer::CountdownText(float seconds) {
    const double t = std::max(0.0f, seconds);
    // 3725 seconds gives 1, 2 and 5, shown as 01:02:05; the hours start again from 0 at 48.
    const int hours = static_cast<int>(std::fmod(t / 3600, 48));
    const int minutes = static_cast<int>(std::fmod(t / 60, 60));
    const int secs = static_cast<int>(std::fmod(t, 60));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, secs);
    return buffer;
}

std::string RewardTimer::ClaimMessage(int i) {
    return i >= 0 && i < kDays ? kClaim[i].message : "";
}

std::string RewardTimer::DoubleMessage(int i) {
    return i >= 0 && i < kDays ? kDouble[i].message : "";
}

// Works from oldDate in memory, not the stored text, so start and ClaimReward must keep oldDate
// and hasClaim_ in step with the stored time.
bool RewardTimer::DayPassed() const {
    if (!hasClaim_) return true;
    return secondsBetween(oldDate, engine().clock().now()) >= kDaySeconds;
}

void RewardTimer::showCountdown(bool on) {
    for (const auto& t : {timeText, timeText2}) {
        if (t) t->setEnabled(on);
    }
}

void RewardTimer::offer(int i) {
    // Callers pass lastClaimedDay straight from the store, so the range is checked here.
    if (i < 0 || i >= kDays) return;
    show(ClaimBtns[static_cast<std::size_t>(i)], true);
    show(aCTIVATEDrEWARDiMG[static_cast<std::size_t>(i)], true);
}

void RewardTimer::refreshMarks() {
    const int days = store().getInt(Keys::Days, 0);
    for (int p = 0; p < kDays; ++p) {
        const bool claimed = store().getInt(Keys::Day(p), 0) == 1;
        if (claimed) show(Claimed[static_cast<std::size_t>(p)], true);
        show(DoneMarks[static_cast<std::size_t>(p)], claimed);
    }
    // Runs last and wins over the loop above: with Days at 2, Claimed 0 to 2 end up hidden even if
    // their flags are 1.
    for (int p = 0; p <= std::min(days, kDays - 1); ++p)
        show(Claimed[static_cast<std::size_t>(p)], false);
}

void RewardTimer::start() {
    instance = this;
    const bl::WallTime now = engine().clock().now();
    auto last = StoredTime::Parse(store().getString(Keys::LastClaimed, ""));
    hasClaim_ = last.has_value();
    if (last) oldDate = LastClaimed = *last;
    timeRemaining = SecondsUntilNextClaim(store(), now);
    // Needs hasClaim_ and oldDate set above. It may raise lastClaimedDay, which is why that is
    // read afterwards.
    Check(0);
    const int claimable = store().getInt(Keys::lastClaimedDay, 0);
    // Any day of the week, the seventh included, is offered again after a restart.
    if (claimable >= 0 && claimable < kDays && DayPassed()) {
        // Check offers a later day only on the pass that steps to it; if that happened before the
        // restart, clicked is already 1 and the button has to be shown again here.
        offer(claimable);
        showCountdown(false);
    }
    refreshMarks();
    bl::logInfo(store().getInt(Keys::Days, 0));
}

void RewardTimer::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void RewardTimer::fixedUpdate() {
    Check(engine().time().fixedDeltaTime());
}

void RewardTimer::Check(float /*step*/) {
    currentDate = engine().clock().now();
    if (timeRemaining > 0) {
        // Taken from the clock, not by subtracting the step, so time with the game closed counts
        // too.
        timeRemaining = SecondsUntilNextClaim(store(), currentDate);
        if (hasClaim_) {
            store().setFloat(Keys::Timepassed,
                             static_cast<float>(secondsBetween(oldDate, currentDate)));
        }
        const std::string text = CountdownText(timeRemaining);
        for (const auto& t : {timeText, timeText2}) {
            if (t) t->text = text;
        }
    }
    const bool passed = DayPassed();
    // The first day's flag stays 1 until the seventh claim clears the flags, so it tells a ladder
    // under way from one waiting to begin.
    if (store().getInt(Keys::Day(0), 0) == 1) {
        if (passed) {
            timeRemaining = 0;
            // One step per wait, however many days have gone by.
            if (store().getInt(Keys::clicked, 0) != 1) {
                // After day 1 is claimed lastClaimedDay is 0, so the first pass beyond the wait
                // stores 1 and offers day 2. Setting clicked stops the next fixed step from moving
                // on to day 3.
                const int next = store().getInt(Keys::lastClaimedDay, 0) + 1;
                store().setInt(Keys::lastClaimedDay, next);
                if (next <= 6) offer(next);
                store().setInt(Keys::clicked, 1);
            }
        }
    } else if (passed) {
        offer(store().getInt(Keys::lastClaimedDay, 0));
    }
}

void RewardTimer::ClaimReward(int i) {
    if (i < 0 || i >= kDays) return;
    const auto at = static_cast<std::size_t>(i);
    // The button's active state is the permit: offer shows it and this method hides it before
    // paying, so a second call for the same day pays nothing.
    if (!ClaimBtns[at] || !ClaimBtns[at]->activeSelf()) {
        bl::logWarning("RewardTimer: day ", i + 1, " is not claimable now");
        return;
    }
    day = i;
    show(RewardImageChange[at], true);
    store().setInt(Keys::Days, i);
    store().setInt(Keys::Day(i), 1);
    show(aCTIVATEDrEWARDiMG[at], false);
    store().setInt(Keys::clicked, 0);

    const bl::WallTime now = engine().clock().now();
    LastClaimed = now;
    store().setString(Keys::LastClaimed, StoredTime::Text(now));
    showCountdown(true);
    timeRemaining = kDaySeconds;
    // lastClaimedDay reaches 6 when the seventh day is offered. Claiming it clears the flags, the
    // one just set included, so after the next wait Check finds flag 0 unset and offers day 1.
    if (store().getInt(Keys::lastClaimedDay, 0) > 5) {
        store().setInt(Keys::lastClaimedDay, 0);
        for (int d = 0; d < kDays; ++d)
            store().setInt(Keys::Day(d), 0);
    } else {
        store().setInt(Keys::lastClaimedDay, i);
    }
    // DayPassed turns false from here, which stops Check from making a new offer on the next step.
    oldDate = now;
    hasClaim_ = true;
    show(ClaimBtns[at], false);

    const DayReward& r = kClaim[i];
    SaveData& data = SaveData::Instance();
    if (r.cash) data.setCoins(data.Coins() + r.cash);
    if (r.gems) data.setGems(data.Gems() + r.gems);
    if (r.vehicle >= 0) {
        unlockVehicle(r.vehicle);
        store().setInt(Keys::RewardUnlock, r.vehicle);
    }
    if (DailyRewardText) DailyRewardText->text = r.message;
    Analytics::LogCloud(r.event.name);
    doublingOffered_ = true;
    refreshMarks();
    Analytics::Log(AnalyticsEvents::MM_Claim_Reward_Btn);
}

void RewardTimer::unlockVehicle(int id) {
    // An id can be paid twice, such as 4 by day 2's claim and by day 4's doubling; the same value
    // is then just written again.
    store().setString(Keys::UnlockedPlayer(id), Keys::Purchased);
}

void RewardTimer::Reward2x() {
    bl::Ref<AdsManager> facade = AdsManager::Instance;
    if (!facade || !doublingOffered_) return;
    bl::Ref<RewardTimer> self(this);
    facade->ShowRewardedWithLoading(
        [self] {
            if (self) self->RewardGrant();
        },
        true);
}

void RewardTimer::RewardGrant() {
    // One doubling per claim, however many videos are asked for meanwhile.
    if (!doublingOffered_) return;
    doublingOffered_ = false;
    const DayReward& r = kDouble[day];
    SaveData& data = SaveData::Instance();
    if (r.cash) data.setCoins(data.Coins() + r.cash);
    if (r.gems) data.setGems(data.Gems() + r.gems);
    if (r.nos) store().setInt(Keys::NOS, store().getInt(Keys::NOS, 0) + r.nos);
    if (r.vehicle >= 0) unlockVehicle(r.vehicle);
    if (DailyRewardText) DailyRewardText->text = r.message;
    Analytics::LogCloud(r.event.name);
    if (Confi) Confi->play();
    // The delay leaves time to read the new message before the panel closes.
    invoke("DoubleRewardPnlOff", kDoublePanelSeconds, &RewardTimer::DoubleRewardPnlOff);
    Analytics::Log(AnalyticsEvents::MM_2X_Daily_Reward_Btn);
}

void RewardTimer::DoubleRewardPnlOff() {
    show(DoubleRewardPanle, false);
    RewardImageFalse();
}

void RewardTimer::RewardImageFalse() {
    for (const auto& o : RewardImageChange)
        show(o, false);
    Analytics::Log(AnalyticsEvents::MM_NoThanks_Daily_Reward_Btn);
}

void RewardTimer::back() {
    if (bl::Ref<AdsManager> facade = AdsManager::Instance) {
        facade->ShowAdmobInterstitial2WithLoading();
    }
}

void RewardTimer::onApplicationQuit() {
    // The wait between claims does not use this time; it runs from Keys::LastClaimed.
    store().setString(Keys::LeaveTimeData, StoredTime::Text(engine().clock().now()));
}

}  // namespace game
