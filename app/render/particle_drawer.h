#pragma once

#include <vector>

#include "app/render/frame_view.h"
#include "app/render/particle_effects.h"
#include "app/render/shader.h"

namespace bl {
class World;
}

namespace bl::app {

// Draws every playing particle system: glowing effects added to what is behind them, smoke
// and spray blended back to front.
class ParticleDrawer {
  public:
    bool init();
    ~ParticleDrawer();
    void draw(const World& world, const FrameView& view, float density);
    std::size_t lastCount() const { return additive_.size() + blended_.size(); }

  private:
    void drawList(const std::vector<Particle>& particles, bool additive);

    Shader shader_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Particle> additive_, blended_;
};

}  // namespace bl::app
