#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace bl {
class Light;
class ParticleSystem;
class SceneLighting;
}  // namespace bl

namespace game {

// The city's day: the sun crosses the sky, the sky, fog and ambient light go from night to
// dawn, day and dusk, and a pale moon lights the streets at night (lamps, headlights and
// sirens glow on their own, and the street lamps light pools on the pavements). The day starts at
// the saved "TimeOfDay" (noon by default) and runs a game minute a second; "Rain" 1 brings rain
// around the camera and a grey sky.
class DayNightCycle : public bl::Component {
  public:
    static constexpr float kMinutesPerDay = 24 * 60;
    static constexpr int kNoon = 12 * 60;

    float minutesPerSecond = 1;  // game minutes per second of game time; 0 holds the clock
    double timeOfDay = kNoon;    // minutes since midnight (double: it adds a sixtieth a frame)
    bool raining = false;
    bl::Ref<bl::Light> sun;
    bl::Ref<bl::SceneLighting> lighting;
    bl::Ref<bl::ParticleSystem> rain;  // kept above the drawing camera while it rains
    // The camera's motion the rain's streaks slant against follows its moves within this
    // (seconds), so a bump does not flick them; a move faster than `kCut` (m/s) is a cut to
    // another camera, not motion.
    static constexpr float kRainFollow = 0.15f;
    static constexpr float kCut = 90;
    // The street lamps' pools of light on the pavements, shown while the lamps are lit.
    bl::Ref<bl::GameObject> streetLights;
    // The lamps come on when the sun sinks below this (degrees), before sunset, and go off once
    // it has risen as high after dawn.
    static constexpr float kLampsBelow = 6;

    // What the sky looks like at a time of day (minutes, any value: it wraps).
    struct Look {
        bl::Color sky, fog, ambient, light;
        float intensity = 0;  // of the sun, or of the moon by night
        float elevation = 0;  // degrees of the light above the horizon
        float heading = 0;    // degrees, the light's compass direction
        bool moon = false;
        bool lampsLit = false;
    };
    static Look lookAt(float minutes, bool raining);

    // Starts or stops the rain (and the grey sky) now.
    void setRaining(bool on);

    void start() override;
    void update() override;
    void lateUpdate() override;
    // Puts the look of `timeOfDay` on the sun and the sky now.
    void apply();

  private:
    bl::Vector3 rainWas_{};
    bool rainPlaced_ = false;
};

}  // namespace game
