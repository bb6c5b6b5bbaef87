#pragma once

#include "app/render/frame_view.h"
#include "app/render/shader.h"

namespace bl::app {

// Paints the sky where nothing else was drawn: a dome round the camera shaded from the horizon
// to the zenith, with a glow round the sun.
class SkyDrawer {
  public:
    bool init();
    ~SkyDrawer();
    void draw(const FrameView& view);
    // The sky's colour well below the horizon: the frame is cleared to it, as the dome does not
    // reach that far down.
    static Vector3 belowColor(const FrameView& view);

  private:
    Shader shader_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace bl::app
