#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

// A full-screen panel's guard: while the panel is shown, the player's vehicle is silent (its
// engine sound and siren lights hidden, or its sound player off) and the gameplay offer clock
// stops; when the panel goes, what it silenced comes back and the clock runs again.
class PlayerSound : public bl::Component {
  public:
    void onEnable() override;
    void onDisable() override;

  private:
    // What this showing of the panel silenced, so closing it restores exactly that even when
    // the player is in something else by then.
    std::vector<bl::Ref<bl::GameObject>> hidden_;
    std::vector<bl::Ref<bl::AudioSource>> muted_;
};

}  // namespace game
