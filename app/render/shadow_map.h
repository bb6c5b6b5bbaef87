#pragma once

#include <array>
#include <cstdint>

#include "app/render/frame_view.h"
#include "app/render/gl.h"

namespace bl::app {

// The sun's depth map around the camera: what the shadow pass draws into and the lit pass
// compares against. The static scenery's depth is kept in a map of its own and drawn again only
// when the map's window steps, the sun turns or the scenery changes; a frame with moving
// casters in the sun's view copies it and adds them, one without reads it as it is.
class ShadowMap {
  public:
    ~ShadowMap();
    // Makes the maps `size` texels square, `smooth` filtering their edges (four comparisons a
    // lookup instead of one); false when the GPU refuses them.
    bool ensure(int size, bool smooth);
    int size() const { return size_; }
    // The map the lit pass reads this frame.
    GLuint texture() const { return texture_[current_]; }

    // The sun's view over `distance` metres in front of the camera. Its window moves in steps
    // of an eighth of its reach (a whole number of texels, so shadows do not shimmer), and
    // reaches that much further, so the static map is drawn again about once per step of the
    // camera rather than every frame.
    static Matrix4 fit(const FrameView& view, float distance, int size);

    // Starts the frame's pass. True when the static map must be drawn (it is bound, cleared):
    // the window `matrix` or the static scenery's `version` differ from the map's, or `reuse`
    // is false.
    bool beginStatic(const Matrix4& matrix, std::uint64_t version, bool reuse);
    // Copies the static map into the frame's map and binds that for the moving casters.
    void beginMoving();
    // Returns to `framebuffer` at the given size.
    void end(GLuint framebuffer, int width, int height);

  private:
    void release();
    int size_ = 0;
    bool smooth_ = false;
    // 0 the static scenery's map, 1 the frame's with what moves.
    std::array<GLuint, 2> texture_{}, framebuffer_{};
    std::size_t current_ = 0;
    bool drawn_ = false;
    Matrix4 matrix_;
    std::uint64_t version_ = 0;
};

}  // namespace bl::app
