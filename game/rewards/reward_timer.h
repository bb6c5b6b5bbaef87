#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"

namespace game {

class AdsManager;

// The seven-day reward calendar of the main menu's daily-reward panel. Each day is claimed
// once, at least one whole day after the previous claim; after the seventh the calendar starts
// again at day 1. A claim may be doubled by a rewarded video. Days 2, 4 and 7 unlock a police
// vehicle, which the garage then opens on once.
//
// The last claim is kept as UTC milliseconds (not the platform's date text), so a change of
// locale or time zone reads it back unchanged; an absent or unreadable claim leaves the day
// claimable. The countdown shows 24 hours minus the time since the last claim.
class RewardTimer : public bl::Component {
  public:
    // The calendar of the active scene, set at start; absent once it is gone.
    static bl::Ref<RewardTimer> instance;

    static constexpr int kDays = 7;
    static constexpr float kDaySeconds = 86400;
    static constexpr float kDoublePanelSeconds = 3;

    std::array<bl::Ref<bl::GameObject>, kDays> ClaimBtns;
    std::array<bl::Ref<bl::GameObject>, kDays> aCTIVATEDrEWARDiMG;
    std::array<bl::Ref<bl::GameObject>, kDays> Claimed;
    std::array<bl::Ref<bl::GameObject>, kDays> RewardImageChange;
    // A tick on each day claimed in this cycle (presentation only).
    std::array<bl::Ref<bl::GameObject>, kDays> DoneMarks;
    bl::WallTime currentDate{};
    bl::WallTime LastClaimed{};
    bl::WallTime oldDate{};
    float timeRemaining = 0;
    bl::Ref<bl::Text> timeText;
    bl::Ref<bl::Text> timeText2;
    bl::Ref<bl::Text> DailyRewardText;
    int day = 0;
    bl::Ref<bl::ParticleSystem> Confi;
    bl::Ref<bl::GameObject> DoubleRewardPanle;

    // Seconds until the next claim may be made: 86400 minus the time since the saved claim
    // (never below 0), and 0 when no claim has been saved or it cannot be read.
    static float SecondsUntilNextClaim(const bl::KeyValueStore& store, bl::WallTime now);
    // "HH:MM:SS" of a countdown in seconds (hours modulo 48).
    static std::string CountdownText(float seconds);
    // The texts the panel shows for day index `i` (0..6) claimed, and doubled.
    static std::string ClaimMessage(int i);
    static std::string DoubleMessage(int i);

    void ClaimReward(int i);
    void Reward2x();
    void RewardGrant();
    void RewardImageFalse();
    void DoubleRewardPnlOff();
    void back();

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    // A whole day has passed since the last claim (always, before the first).
    bool DayPassed() const;

  private:
    void Check(float step);
    void showCountdown(bool on);
    void offer(int i);
    void refreshMarks();
    void unlockVehicle(int id);
    bl::KeyValueStore& store() const;

    bool hasClaim_ = false;
    bool doublingOffered_ = false;
};

}  // namespace game
