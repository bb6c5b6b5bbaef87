#pragma once

#include <memory>
#include <string>

#include <SDL.h>

namespace bl::app {

// An SDL window with an OpenGL ES 3.0 context. Offscreen windows use SDL's offscreen video
// driver (an EGL pbuffer), which needs no display server.
class GlWindow {
  public:
    enum class Mode { Visible, Offscreen };

    // Null (with the reason in the log) when no window or context can be made.
    static std::unique_ptr<GlWindow> open(Mode mode, int width, int height, bool fullscreen,
                                          const std::string& title);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    void* context() const { return context_; }
    void makeCurrent() const;
    // The drawable size in pixels, and pixels per window coordinate (2 on a dense screen).
    int width() const;
    int height() const;
    float pixelScale() const;
    bool fullscreen() const;
    // Whether swaps wait for the display's refresh.
    bool vsync() const { return vsync_; }
    void setFullscreen(bool on);
    void swap() const;

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
};

}  // namespace bl::app
