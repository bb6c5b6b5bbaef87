#pragma once

#include "app/render/frame_view.h"
#include "app/render/gl.h"

namespace bl::app {

// The sun's depth map around the camera: what the shadow pass draws into and the lit pass
// compares against.
class ShadowMap {
  public:
    ~ShadowMap();
    // Makes the map `size` texels square, `smooth` filtering its edges (four comparisons a
    // lookup instead of one); false when the GPU refuses it.
    bool ensure(int size, bool smooth);
    int size() const { return size_; }
    GLuint texture() const { return texture_; }

    // The sun's view over `distance` metres in front of the camera, snapped to whole texels
    // so shadows do not shimmer as the camera moves.
    static Matrix4 fit(const FrameView& view, float distance, int size);

    // Binds the map as the target; `end` returns to `framebuffer` at the given size.
    void begin();
    void end(GLuint framebuffer, int width, int height);

  private:
    void release();
    int size_ = 0;
    bool smooth_ = false;
    GLuint texture_ = 0, framebuffer_ = 0;
};

}  // namespace bl::app
