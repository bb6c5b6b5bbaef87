#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/render/graphics_settings.h"

namespace bl {

// The graphics level the renderer draws at. The game pushes the player's choice here (at launch
// and whenever it changes); the renderer reads it each frame and knows nothing of saved values.
class QualitySettings {
  public:
    static constexpr std::array<std::string_view, 3> kLevelNames = {"Low", "Medium", "High"};

    // "Medium" until the game sets a level.
    const std::string& levelName() const { return levelName_; }
    const GraphicsSettings& settings() const { return settings_; }

    // A name that is not a level is refused with a log line; the level stays as it was.
    bool setLevel(std::string_view name);

  private:
    std::string levelName_ = "Medium";
    GraphicsSettings settings_ = GraphicsSettings::standard();
};

}  // namespace bl
