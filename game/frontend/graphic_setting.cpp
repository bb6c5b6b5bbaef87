/*
 * Keeps the chosen level in two store entries, its number and its name, and lights the matching
 * mark. `controlSet` does all of this, while `updateGraphics` writes the name alone. The saved
 * number is applied at start through the same path as a press.
 */
#include "game/frontend/graphic_setting.h"

#include "engine/core/engine.h"
#include "game/frontend/front_end_sound.h"
#include "game/state/keys.h"

namespace game {

std::string GraphicSetting::LevelName(int graphicID) {
    switch (graphicID) {
        case 0:
            return "Low";
        case 1:
            return "Medium";
        case 2:
            return "High";
        default:
            return "";
    }
}

void GraphicSetting::start() {
    loadGraphic();
}

void GraphicSetting::loadGraphic() {
    if (!engine().store().hasKey(Keys::QualityLevel)) updateGraphics(1);
    controlSet(engine().store().getInt(Keys::GRAPH, 0));
}

void GraphicSetting::controlSet(int ID) {
    // `ID` must also be a valid index into the marks.
    if (ID < 0 || ID > 2) return;
    for (int i = 0; i < 3; ++i) {
        if (GLOW[static_cast<std::size_t>(i)])
            GLOW[static_cast<std::size_t>(i)]->setActive(i == ID);
    }
    engine().store().setInt(Keys::GRAPH, ID);
    updateGraphics(ID);
}

void GraphicSetting::updateGraphics(int graphicID) {
    const std::string level = LevelName(graphicID);
    // A number outside 0 to 2 has no name, so it returns before the store or the sound is touched.
    if (level.empty()) return;
    // The renderer reads the saved level each frame, so the new level shows at once.
    engine().store().setString(Keys::QualityLevel, level);
    FrontEndSound::Click();
}

}  // namespace game
