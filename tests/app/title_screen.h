#pragma once

namespace bl::test {

class HeadlessGame;

// A returning player's title screen, with today's daily reward not yet claimed: its panel over
// the menu, or closed.
void openTitleScreen(HeadlessGame& game, bool dailyRewardOpen);

}  // namespace bl::test
