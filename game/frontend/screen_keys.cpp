/*
 * Adds the shared navigation rows after a screen's own rows. The list comes in by value and goes
 * back as the result, so callers must use the returned one.
 */
#include "game/frontend/screen_keys.h"

namespace game {

std::vector<ScreenKeys::Row> ScreenKeys::WithNavigation(std::vector<Row> own) {
    own.push_back({"Move between buttons", "arrows", "D-pad"});
    own.push_back({"Press the ringed button", "Enter, Space", "A"});
    own.push_back({"Back, close a panel", "Escape", "B"});
    own.push_back({"On-screen buttons", "left click or touch", ""});
    own.push_back({"This help", "F1", "Back"});
    return own;
}

}  // namespace game
