/*
 * Shows the saved nitro, jump and ramp counts on the car and motorbike labels and grants refills.
 * The counts live in the key-value store, not in the controller, so whoever changes one has to
 * call the matching label method afterwards. A refill applies only to a count that is used up.
 */
#include <string>

#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "game/gameplay/game_controller.h"
#include "game/state/keys.h"

namespace game {

namespace {

// A counter as its label shows it: the number, or "AD" when a refill needs an advertisement.
std::string countText(int count) {
    return count <= 0 ? "AD" : std::to_string(count);
}

void setText(const bl::Ref<bl::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Adds `amount` to the saved count when it is used up; true when it did.
bool topUp(bl::KeyValueStore& store, const char* key, int amount) {
    // A count of zero or below is refilled by adding, so 0 with amount 2 gives 2 and -1 gives 1; a
    // count of 1 stays as it is.
    const int count = store.getInt(key);
    if (count > 0) return false;
    store.setInt(key, count + amount);
    return true;
}

}  // namespace

void GameController::ChangeNosValue() {
    const int nos = engine().store().getInt(Keys::NOS);
    setText(NOSValue, countText(nos));
    // The motorbike label shows the plain number, so at zero it reads "0" where the car label
    // reads "AD".
    setText(RemainingNose, std::to_string(nos));
}

void GameController::CarJumpValue() {
    const int jumps = engine().store().getInt(Keys::JumpCar);
    setText(JUMPValue, countText(jumps));
    if (JumpPurBtn) JumpPurBtn->setActive(jumps <= 0);
}

void GameController::CarRapmValue() {
    setText(rampText, countText(engine().store().getInt(Keys::RampCar)));
}

void GameController::BikeJumpValue() {
    setText(BikeJumpText, countText(engine().store().getInt(Keys::JumpBike)));
}

void GameController::BikeRapmValue() {
    setText(BikeRampText, countText(engine().store().getInt(Keys::RampBike)));
}

void GameController::topUpPair(const char* carKey, void (GameController::*carLabel)(),
                               const char* bikeKey, void (GameController::*bikeLabel)()) {
    bl::KeyValueStore& store = engine().store();
    topUp(store, carKey, 2);
    (this->*carLabel)();
    // The motorbike's own count is touched only while riding; the car's is topped up in either
    // case.
    if (!OnBike()) return;
    topUp(store, bikeKey, 2);
    (this->*bikeLabel)();
}

void GameController::ChangeJumpValue() {
    topUpPair(Keys::JumpCar, &GameController::CarJumpValue, Keys::JumpBike,
              &GameController::BikeJumpValue);
}

void GameController::ChangeRampValue() {
    topUpPair(Keys::RampCar, &GameController::CarRapmValue, Keys::RampBike,
              &GameController::BikeRapmValue);
}

void GameController::ChangeNosInValue() {
    if (topUp(engine().store(), Keys::NOS, 3)) ChangeNosValue();
}

}  // namespace game
