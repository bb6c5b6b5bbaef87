#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace bl {

// Rain falls over a square about its object (which a script keeps over the camera).
enum class ParticleEffect { Smoke, Sparks, Explosion, Fire, Splash, Confetti, Rain };

// A visual effect; the platform draws its particles from the time since it started playing.
class ParticleSystem : public Component {
  public:
    ParticleEffect effect = ParticleEffect::Smoke;
    Color color = Color::white();
    float duration = 2;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    float size = 1;  // metres
    // The air's drift (m/s) carrying falling particles: rain slants in it.
    Vector3 wind{};
    // How fast the system's object moves (m/s), set by the script that carries it: rain around
    // a moving camera streaks against its motion.
    Vector3 velocity{};

    void play();
    void stop();
    // Playing while looping, or until one cycle has run.
    bool isPlaying() const;
    // Game seconds since play.
    double elapsed() const;

    void onEnable() override;
    void onDisable() override { playing_ = false; }

  private:
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace bl
