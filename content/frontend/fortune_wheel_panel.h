#pragma once

namespace bl {
class GameObject;
}
namespace game {
class FortuneWheel;
}

namespace content {

// The fortune wheel screen on its own canvas ("SpinWheelCanvas", built hidden): the disc with
// its eight segments, pegs and rim lights, the pointer, the spin button with the spins left and
// its video badge, the free-spin countdown, the balances and the reward panel.
struct FortuneWheelPanel {
    bl::GameObject* root;
    bl::GameObject* backButton;
    game::FortuneWheel* wheel;
};
FortuneWheelPanel buildFortuneWheelPanel(bl::GameObject& canvas);

}  // namespace content
