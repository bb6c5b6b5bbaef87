#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"

namespace game {

// The graphics level on the settings panel: Low, Medium or High, remembered under "GRAPH" and
// "QualityLevel" and applied to the renderer at once.
class GraphicSetting : public bl::Component {
  public:
    std::array<bl::Ref<bl::GameObject>, 3> GLOW;  // the marks of the Low, Medium, High buttons

    // "Low", "Medium" or "High" for 0, 1, 2; empty otherwise.
    static std::string LevelName(int graphicID);

    void controlSet(int ID);
    void updateGraphics(int graphicID);
    void loadGraphic();

    void start() override;
};

}  // namespace game
