#pragma once

#include <filesystem>
#include <memory>

#include "app/render/gl.h"
#include "app/render/scene_renderer.h"
#include "app/ui/help_overlay.h"
#include "app/ui/imgui_layer.h"
#include "app/ui/ui_painter.h"

namespace bl {
class Engine;
}

namespace bl::app {

class GlWindow;

// Draws whole frames of the game on a window's GL context: the world, then the game's
// interface, then the app's help overlay. It can also draw a frame into an offscreen buffer
// and save it as a PNG.
class Presenter {
  public:
    Presenter() = default;
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The window's context must be current. False (logged) when the GPU cannot draw the game.
    bool init(const GlWindow& window);
    SceneRenderer& scene() { return scene_; }
    HelpOverlay& help() { return *help_; }
    ImGuiLayer& imgui() { return imgui_; }
    // After init.
    UiPainter& painter() { return *painter_; }

    // Draws the frame into `framebuffer` (0: the window's back buffer).
    void draw(Engine& engine, int width, int height, GLuint framebuffer = 0);

    // The same frame in three steps, for a loop that keeps the GPU busy while it works: a
    // software rasteriser (llvmpipe's threads on the other cores) draws only what it has been
    // handed, so each part is handed over as soon as it is made.
    // Lays out the game's interface and the help overlay for a `width` x `height` frame: the
    // CPU's part, which needs no GPU and can run while the frame before is still being drawn.
    void layOutInterface(Engine& engine, int width, int height);
    // Draws the world and hands it to the GPU at once, so it is drawn while the interface is
    // handed over.
    void drawWorld(Engine& engine, int width, int height, GLuint framebuffer = 0);
    // Draws the interface laid out last over it and hands that over too.
    void drawInterface();
    // Draws the frame offscreen at `width` x `height` and writes it to `file`.
    // Empty when the frame was drawn and written to `file`, else why not.
    std::string capture(Engine& engine, int width, int height, const std::filesystem::path& file);

  private:
    void releaseTarget();

    SceneRenderer scene_;
    ImGuiLayer imgui_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<HelpOverlay> help_;
    GLuint target_ = 0, color_ = 0, depth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
};

}  // namespace bl::app
