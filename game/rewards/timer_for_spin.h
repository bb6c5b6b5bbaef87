#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

// The fortune wheel's 24-hour free-spin countdown. Its reference time is kept under
// "TIMER_KEY" as UTC milliseconds, so a change of locale reads it back unchanged; an absent
// key starts the countdown now and an unreadable one counts as the earliest date (a free spin
// at once).
class TimerForSpin : public bl::Component {
  public:
    bl::Ref<bl::Text> timerText;
    std::chrono::milliseconds remainingTime{0};
    bl::WallTime timeStamp{};
    bl::Ref<bl::Button> SpinButton;
    static constexpr std::chrono::hours nextFreeTurn{24};
    static bool isSpinActivated;

    // "Next Free Spin: 7:05:09" for a remaining time (the hours of the day only, 0..23).
    static std::string CountdownText(std::chrono::milliseconds remaining);
    // The reference time the countdown runs from, read as the wheel reads it.
    static bl::WallTime ReadTimeStamp(const std::string& stored, bool present, bl::WallTime now);

    // The countdown reached zero: a free spin is given and the next countdown starts now.
    void ActivateFreeSpin();
    void Save();

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
};

}  // namespace game
