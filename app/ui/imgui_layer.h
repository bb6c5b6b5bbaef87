#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <SDL.h>

#include "app/ui/interface_renderer.h"
#include "app/ui/ui_fonts.h"

struct ImGuiContext;
struct ImFontAtlas;

namespace bl::app {

// Dear ImGui on our GL ES 3.0 context: its SDL backend, our renderer of its frames, the
// interface fonts, and one frame at a time at the drawable's pixel size.
class ImGuiLayer {
  public:
    // Starts making the font atlas on a thread of its own: it needs no GL context, so the
    // type is being drawn while the window and the renderer start. With a `fontCache` file, an
    // atlas built before is read from it instead (see `UiFonts::load`).
    explicit ImGuiLayer(std::filesystem::path fontCache = {});
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // The GL context must be current. Waits for the font atlas. False when a backend fails
    // to start.
    bool init(SDL_Window* window, void* glContext);
    const UiFonts& fonts() const { return fonts_; }
    void processEvent(const SDL_Event& event);

    // Starts a frame of `width` x `height` pixels, with the mouse at `mouse` pixels.
    void beginFrame(int width, int height, float mouseX, float mouseY);
    // Ends the frame's layout: what it built is ready to draw, and stays so until the next
    // frame begins.
    void layOut();
    // Draws what the frame built into the bound framebuffer.
    void draw();
    // Null until init.
    InterfaceRenderer* renderer() { return renderer_.get(); }

  private:
    ImGuiContext* context_ = nullptr;
    bool sdl_ = false, gl_ = false;
    UiFonts fonts_;
    std::unique_ptr<ImFontAtlas> atlas_;
    std::unique_ptr<InterfaceRenderer> renderer_;
    std::string fontTrouble_;  // what the atlas's making had to say, logged by init
    std::thread atlasBuild_;
};

}  // namespace bl::app
