#pragma once

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace game {

// Keeps the game behind a blocking panel while there is no network connection, checking the
// platform's reachability every 3 s of real time, and hands out the starting stock (nitros,
// car jumps, a free wheel spin) the first time the game runs on a device. Kept across scenes;
// a later copy removes itself.
//
// It gives back only what it took: the time scale it found when it froze the game comes back
// when the connection does, so a pause menu, an ad's loading freeze or any other deliberate
// time scale is left alone while connected.
class InternetChecker : public bl::Component {
  public:
    // The first checker to wake; absent once its object is gone.
    static bl::Ref<InternetChecker> instance;

    // The blocking panel (may be absent: the game still freezes and unfreezes).
    bl::Ref<bl::GameObject> noInternetPanel;
    // Real seconds between two checks; the first check is this long after start.
    float checkInterval = 3;

    // The panel's button: the device's Wi-Fi settings.
    void OpenWifiSettings();

    // The game is frozen behind the panel by this checker.
    bool holdingGame() const { return holding_; }

    void awake() override;
    void start() override;

  private:
    bl::Routine CheckRoutine();
    void Check();

    bool holding_ = false;
    float timeScaleBefore_ = 1;
};

}  // namespace game
