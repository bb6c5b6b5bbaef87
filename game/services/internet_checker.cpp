/*
 * A repeating routine polls the network and drives one state, holding_: a failed check freezes
 * game time and shows the panel, and the next good check undoes both. Starting the component also
 * keeps the screen awake and writes the starting stock if it was never given.
 */
#include "game/services/internet_checker.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/services/persistent_instance.h"
#include "game/state/keys.h"
#include "packages/device/device_bridge.h"
#include "packages/network/network.h"

namespace game {

bl::Ref<InternetChecker> InternetChecker::instance;

void InternetChecker::awake() {
    KeepFirstInstance(instance, *this);
}

void InternetChecker::start() {
    engine().application().setKeepScreenAwake(true);
    startRoutine(CheckRoutine());
    bl::KeyValueStore& store = engine().store();
    // The presence of OnceOne counts, not its value. Without this test each start would overwrite
    // what the player has left with the starting amounts.
    if (!store.hasKey(Keys::OnceOne)) {
        store.setInt(Keys::NOS, 2);
        store.setInt(Keys::JumpCar, 2);
        store.setInt(Keys::SpinAvail, 1);
        store.setInt(Keys::OnceOne, 1);
    }
}

bl::Routine InternetChecker::CheckRoutine() {
    while (true) {
        // The wait must use real time: Check sets the time scale to 0, and a scaled wait would
        // then never end, leaving the game frozen.
        co_await bl::waitRealSeconds(checkInterval);
        Check();
    }
}

void InternetChecker::Check() {
    auto* network = engine().system<bl::net::Network>();
    // A missing network system counts as reachable, so the game is never frozen for lack of it.
    bool reachable = !network || network->reachable();
    bl::Time& time = engine().time();
    if (reachable) {
        if (holding_) {
            holding_ = false;
            // If the scale was 0.5 when the connection dropped, 0.5 returns; if a pause had
            // already set 0, it stays 0.
            time.setTimeScale(timeScaleBefore_);
            bl::logInfo("connectivity: back online");
        }
        if (noInternetPanel) noInternetPanel->setActive(false);
        return;
    }
    // Someone may have set a time scale while the panel was up (an ad giving the game back):
    // that is what the player returns to.
    if (!holding_ || time.timeScale() != 0) timeScaleBefore_ = time.timeScale();
    if (!holding_) bl::logInfo("connectivity: the network is unreachable; the game waits");
    holding_ = true;
    time.setTimeScale(0);
    if (noInternetPanel) noInternetPanel->setActive(true);
}

void InternetChecker::OpenWifiSettings() {
    auto* bridge = engine().system<bl::device::DeviceBridge>();
    std::string error = bridge ? bridge->openWifiSettings() : "the device bridge is missing";
    if (!error.empty()) bl::logWarning("connectivity: cannot open the Wi-Fi settings: ", error);
}

}  // namespace game
