#pragma once

#include <cstddef>

#include "app/render/gl.h"
#include "app/render/shader.h"

struct ImDrawData;
struct ImFontAtlas;

namespace bl::app {

// Draws Dear ImGui's frame with GL ES 3.0. Most of the interface is plain colour (panels,
// buttons, the minimap's ground) that reads the font atlas only at its white texel; those
// triangles are drawn with a program that reads no texture, which a software renderer shades
// in much less time, and the type and textured lines with one that does. The pictures are
// the same: the white texel multiplies by one.
class InterfaceRenderer {
  public:
    InterfaceRenderer() = default;
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    // Builds the programs and has the GPU make ready everything a first frame draws with, so
    // the frame does not wait for it (a software renderer compiles its shading code on a
    // program's first use in each drawing state). It needs no font, so it can run while the
    // font atlas is still being made. The GL context must be current. False when the GPU
    // refuses the programs.
    bool init();
    // Uploads `atlas`'s texture and gives the atlas its id. After init.
    void setFont(ImFontAtlas& atlas);
    // Draws `data` into the bound framebuffer, in order; the blend, scissor and buffers it set
    // are put back to the scene renderer's defaults (blending and scissor off).
    void render(const ImDrawData& data);

    // False draws every triangle with the texture (to compare against).
    void setSplitPlainColour(bool split) { split_ = split; }
    // Triangles of the last frame drawn without the texture, and all of them.
    std::size_t plainTriangles() const { return plainTriangles_; }
    std::size_t triangles() const { return triangles_; }

  private:
    // The drawing state of every interface triangle, on a `width` x `height` target.
    void applyState(int width, int height);

    Shader textured_, plain_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, font_ = 0;
    float whiteU_ = 0, whiteV_ = 0;
    bool split_ = true;
    std::size_t plainTriangles_ = 0, triangles_ = 0;
};

}  // namespace bl::app
