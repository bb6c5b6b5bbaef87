/*
 * Links the settings marks, the saved values and the running city clock. Each choice is written to
 * the store first, then passed to the clock if there is one, and showSaved() finally reads the
 * store back to set the marks. That order matters: marks refreshed before the save would show the
 * old choice.
 */
#include "game/frontend/city_setting.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "game/frontend/front_end_sound.h"
#include "game/gameplay/day_night_cycle.h"
#include "game/state/keys.h"

namespace game {

void CitySetting::onEnable() {
    showSaved();
}

void CitySetting::showSaved() {
    const bl::KeyValueStore& store = engine().store();
    // What the city starts from: noon when nothing (or nothing sensible) is saved.
    int hour = store.getInt(Keys::TimeOfDay, DayNightCycle::kNoon);
    if (hour < 0 || hour >= DayNightCycle::kMinutesPerDay) hour = DayNightCycle::kNoon;
    for (std::size_t i = 0; i < kHours.size(); ++i) {
        if (hourMarks[i]) hourMarks[i]->setActive(kHours[i] == hour);
    }
    if (rainMark) rainMark->setActive(store.getInt(Keys::Rain, 0) != 0);
}

void CitySetting::chooseHour(int index) {
    // An index outside kHours changes nothing and makes no sound.
    if (index < 0 || index >= static_cast<int>(kHours.size())) return;
    const int minutes = kHours[static_cast<std::size_t>(index)];
    engine().store().setInt(Keys::TimeOfDay, minutes);
    if (DayNightCycle* clock = city.get()) {
        clock->timeOfDay = minutes;
        clock->apply();
    }
    showSaved();
    FrontEndSound::Click();
}

void CitySetting::toggleRain() {
    // Already the new state: a saved 0, or nothing saved, turns the rain on.
    const bool rain = engine().store().getInt(Keys::Rain, 0) == 0;
    engine().store().setInt(Keys::Rain, rain ? 1 : 0);
    if (DayNightCycle* clock = city.get()) clock->setRaining(rain);
    showSaved();
    FrontEndSound::Click();
}

}  // namespace game
