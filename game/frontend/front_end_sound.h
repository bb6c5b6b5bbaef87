#pragma once

namespace game {

// The click every front-end button makes: the sound manager's main button sound played once,
// skipped when there is no sound manager.
struct FrontEndSound {
    static void Click();
};

}  // namespace game
