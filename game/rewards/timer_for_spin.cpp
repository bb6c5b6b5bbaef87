/*
 * Runs a 24-hour countdown from a stored reference time and gives a free spin when it ends.
 * onEnable loads the time, update works out what remains from the clock on each call, and
 * ActivateFreeSpin restarts the countdown. Because nothing is counted down in memory, time spent
 * with the game closed counts too. Save runs on disable, pause and quit.
 */
#include "game/rewards/timer_for_spin.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "game/rewards/stored_time.h"
#include "game/state/keys.h"

namespace game {

bool TimerForSpin::isSpinActivated = false;

std::string TimerForSpin::CountdownText(std::chrono::milliseconds remaining) {
    using namespace std::chrono;
    // Whole seconds only: 25509.9 s becomes 25509, shown as 7:05:09, and a full 24 hours shows as
    // 0:00:00.
    const auto total = duration_cast<seconds>(remaining).count();
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long secs = total % 60;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Next Free Spin: %lld:%02lld:%02lld", hours, minutes,
                  secs);
    return buffer;
}

bl::WallTime TimerForSpin::ReadTimeStamp(const std::string& stored, bool present,
                                         bl::WallTime now) {
    if (!present) return now;
    if (auto t = StoredTime::Parse(stored)) return *t;
    return bl::WallTime{};  // the earliest date: a free spin is due at once
}

void TimerForSpin::onEnable() {
    const bl::KeyValueStore& store = engine().store();
    timeStamp = ReadTimeStamp(store.getString(Keys::TIMER_KEY, ""), store.hasKey(Keys::TIMER_KEY),
                              engine().clock().now());
}

void TimerForSpin::update() {
    using namespace std::chrono;
    const bl::WallTime now = engine().clock().now();
    remainingTime = duration_cast<milliseconds>(nextFreeTurn - (now - timeStamp));
    // ActivateFreeSpin leaves the flag set; the next update clears it and shows the countdown
    // instead of giving another spin.
    if (remainingTime > milliseconds(0) || isSpinActivated) {
        if (timerText) timerText->text = CountdownText(remainingTime);
        isSpinActivated = false;
    } else {
        if (timerText) timerText->text = "One Free Spin Available";
        ActivateFreeSpin();
    }
}

void TimerForSpin::ActivateFreeSpin() {
    isSpinActivated = true;
    // Restarted before the object is deactivated below, so a save made from onDisable stores the
    // new time; the old one would give the spin again.
    timeStamp = engine().clock().now();
    bl::KeyValueStore& store = engine().store();
    // The countdown promises a free spin: it is given, not only announced.
    store.setInt(Keys::SpinAvail, store.getInt(Keys::SpinAvail, 0) + 1);
    if (SpinButton) SpinButton->interactable = true;
    gameObject().setActive(false);
}

void TimerForSpin::Save() {
    bl::KeyValueStore& store = engine().store();
    store.setString(Keys::TIMER_KEY, StoredTime::Text(timeStamp));
    store.flush();
}

void TimerForSpin::onDisable() {
    Save();
}

void TimerForSpin::onApplicationPause(bool paused) {
    // Mobile systems may end a paused app without a quit call, so the time is saved on the way
    // into a pause.
    if (paused) Save();
}

void TimerForSpin::onApplicationQuit() {
    Save();
}

}  // namespace game
