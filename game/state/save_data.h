#pragma once

#include "engine/core/signal.h"

namespace game {

// Typed access to the five central saved values, and the notices raised after every cash or
// gem write. Nothing is cached: each read goes to the store and each write goes to it at once.
// The in-memory fields live as long as the process (CurrentLevel survives scene changes, not a
// restart).
class SaveData {
  public:
    // One for the whole process; it never goes away.
    static SaveData* const instance;
    static SaveData& Instance() { return *instance; }

    int CurrentLevel = 1;
    int CurrentLevelDrift = 0;
    int CurrentLevelRace = 0;
    int CurrentPlayer = 0;
    int CurrentLevelWood = 0;
    int lastUnlockedIndex = 0;

    // "coins": the cash balance. Setting it raises allCashUpdate, changed or not.
    int Coins() const;
    void setCoins(int value);
    // "gems": the gem balance. Setting it raises allGemsUpdate, changed or not.
    int Gems() const;
    void setGems(int value);
    // "Level": how many levels are unlocked; 1 on a fresh install.
    int Level() const;
    void setLevel(int value);
    // "playMode": the play mode last chosen, 1 to 4; 1 on a fresh install.
    int ModeID() const;
    void setModeID(int value);
    // "selectedPlayer": the chosen vehicle in the garage's order (1, 3 and 5 are motorbikes).
    int finalPlayer() const;
    void setfinalPlayer(int value);

    // Listeners read the new value from SaveData themselves; they are called in the order
    // they subscribed.
    static bl::Signal<> allCashUpdate;
    static bl::Signal<> allGemsUpdate;
    // Beside them, the value just written, raised right after them on every write.
    static bl::Signal<int> cashWritten;
    static bl::Signal<int> gemsWritten;
};

}  // namespace game
