/*
 * Reads and writes the saved values through the current engine's store, so an engine must exist
 * before a getter or setter runs. The cash and gem setters also raise two signals each; the other
 * setters raise none.
 */
#include "game/state/save_data.h"

#include "engine/core/engine.h"
#include "game/state/keys.h"

namespace game {

namespace {

SaveData sharedSaveData;

bl::KeyValueStore& store() {
    return bl::Engine::current().store();
}

}  // namespace

// The address is a constant, so the pointer is set before any dynamic initialisation runs.
SaveData* const SaveData::instance = &sharedSaveData;
bl::Signal<> SaveData::allCashUpdate;
bl::Signal<> SaveData::allGemsUpdate;
bl::Signal<int> SaveData::cashWritten;
bl::Signal<int> SaveData::gemsWritten;

int SaveData::Coins() const {
    return store().getInt(Keys::coins, 0);
}

void SaveData::setCoins(int value) {
    store().setInt(Keys::coins, value);
    // Raised after the store is written, because listeners such as CashUpdate call Coins() again
    // and would otherwise show the old balance.
    allCashUpdate.invoke();
    cashWritten.invoke(value);
}

int SaveData::Gems() const {
    return store().getInt(Keys::gems, 0);
}

void SaveData::setGems(int value) {
    store().setInt(Keys::gems, value);
    allGemsUpdate.invoke();
    gemsWritten.invoke(value);
}

int SaveData::Level() const {
    return store().getInt(Keys::Level, 1);
}

void SaveData::setLevel(int value) {
    store().setInt(Keys::Level, value);
}

int SaveData::ModeID() const {
    return store().getInt(Keys::playMode, 1);
}

void SaveData::setModeID(int value) {
    store().setInt(Keys::playMode, value);
}

int SaveData::finalPlayer() const {
    return store().getInt(Keys::selectedPlayer, 0);
}

void SaveData::setfinalPlayer(int value) {
    store().setInt(Keys::selectedPlayer, value);
}

}  // namespace game
