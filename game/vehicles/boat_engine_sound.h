#pragma once

#include "engine/core/component.h"

namespace bl {
class AudioSource;
}

namespace game {

class Gasoline;

// The boat's engine note: it rises with forward throttle, drops in reverse and dies with an
// empty tank or no throttle.
class BoatEngineSound : public bl::Component {
  public:
    bl::Ref<bl::AudioSource> engineSound;
    float minPitch = 0.5f;
    float maxPitch = 1.5f;
    float pitchChangeSpeed = 0.1f;  // pitch per second
    float moveInput = 0;
    bl::Ref<Gasoline> fuel;  // the boat's own tank; absent: the sailed boat's

    void update() override;
};

}  // namespace game
