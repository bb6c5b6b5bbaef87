#pragma once

#include "engine/core/component.h"

namespace bl::traffic {
class TrafficSpawner;
}

namespace game {

// Traffic makes way for a police car with its siren on: a traffic car up to `reach` metres
// ahead of it pulls over to the kerb and stops, and drives on once the police car has gone by
// (or the siren is off, or it is left far behind).
class SirenPullOver : public bl::Component {
  public:
    bl::Ref<bl::traffic::TrafficSpawner> traffic;
    float reach = 40;      // metres ahead of the police car
    float roadWidth = 9;   // metres either side of its heading that count as its road
    float passed = 6;      // metres behind it after which a waiting car drives on
    float forgotten = 70;  // metres away after which a waiting car drives on anyway

    void update() override;
};

}  // namespace game
