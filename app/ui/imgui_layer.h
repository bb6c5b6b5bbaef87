#pragma once

#include <SDL.h>

#include "app/ui/ui_fonts.h"

struct ImGuiContext;

namespace bl::app {

// Dear ImGui on our GL ES 3.0 context: its SDL and OpenGL 3 backends, the interface fonts, and
// one frame at a time at the drawable's pixel size.
class ImGuiLayer {
  public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // The GL context must be current. False when a backend fails to start.
    bool init(SDL_Window* window, void* glContext);
    const UiFonts& fonts() const { return fonts_; }
    void processEvent(const SDL_Event& event);

    // Starts a frame of `width` x `height` pixels, with the mouse at `mouse` pixels.
    void beginFrame(int width, int height, float mouseX, float mouseY);
    // Draws what the frame built into the bound framebuffer.
    void endFrame();

  private:
    ImGuiContext* context_ = nullptr;
    bool sdl_ = false, gl_ = false;
    UiFonts fonts_;
};

}  // namespace bl::app
