#pragma once

#include <cstdint>
#include <vector>

#include "app/render/frame_view.h"
#include "app/render/shader.h"

namespace bl {
class World;
}

namespace bl::app {

// Draws line renderers as flat bands along their points, painted with arrows that point
// toward the last point and scroll with the material's "_MainTex" offset (the route to a
// mission's target).
class LineDrawer {
  public:
    struct Vertex {
        Vector3 position;
        float u, v;
        std::uint8_t color[4];
    };

    bool init();
    ~LineDrawer();
    void draw(const World& world, const FrameView& view);

    // The band's triangles (as a strip per line, joined by repeated vertices) for every line
    // renderer of the world.
    static std::vector<Vertex> build(const World& world);

  private:
    Shader shader_;
    GLuint vao_ = 0, buffer_ = 0, texture_ = 0;
};

}  // namespace bl::app
