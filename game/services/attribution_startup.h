#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Starts the attribution service when the game starts and logs what it answers. Kept across
// scenes.
class AttributionStartup : public bl::Component {
  public:
    // The game's key with the service: a build setting.
    std::string AppKey;

    void awake() override;
    void start() override;
};

}  // namespace game
