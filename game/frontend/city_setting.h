#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class DayNightCycle;

// The city's row on the settings panels: the hour a game starts at (dawn, noon, dusk or night,
// saved as "TimeOfDay" in minutes) and the rain (saved as "Rain", 1 or 0). A choice is saved
// at once; in the city it also sets the running clock and starts or stops the rain there and
// then. The marks show the saved choice (none for an hour set otherwise, such as from the
// command line).
class CitySetting : public bl::Component {
  public:
    // Dawn 6:30, noon, dusk 18:45 and night 22:30, in minutes since midnight.
    static constexpr std::array<int, 4> kHours = {6 * 60 + 30, 12 * 60, 18 * 60 + 45, 22 * 60 + 30};

    std::array<bl::Ref<bl::GameObject>, 4> hourMarks;
    bl::Ref<bl::GameObject> rainMark;
    bl::Ref<DayNightCycle> city;  // the running city's clock; absent in the menus

    void chooseHour(int index);
    void toggleRain();
    // The marks from the saved values.
    void showSaved();

    void onEnable() override;
};

}  // namespace game
