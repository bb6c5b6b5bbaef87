#pragma once

namespace bl {
class GameObject;
}
namespace game {
class RewardTimer;
}

namespace content {

// The seven-day calendar on its own canvas ("DailyReward", built hidden): a card per day with
// its reward, the claim button and highlight of the day that can be claimed, the countdown to
// the next claim, and the doubling panel a claim opens.
struct DailyRewardPanel {
    bl::GameObject* root;
    bl::GameObject* backButton;
    bl::GameObject* toSpinButton;    // the first-run way on to the wheel
    bl::GameObject* noThanksButton;  // closes the doubling panel
    game::RewardTimer* timer;
};
DailyRewardPanel buildDailyRewardPanel(bl::GameObject& canvas);

}  // namespace content
