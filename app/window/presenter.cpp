/*
 * Runs a frame through the scene renderer, the ImGui layer, the painter and the help overlay. A
 * frame is laid out first, then the world is drawn, then the interface over it. Capturing sends
 * the same three steps into an offscreen target, which is kept between captures of the same size,
 * and reads the pixels back. Creating, drawing and releasing all need the window's context to be
 * current.
 */
#include "app/window/presenter.h"

#include <imgui.h>

#include "app/window/gl_window.h"
#include "app/window/png_file.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace bl::app {

Presenter::~Presenter() {
    releaseTarget();
}

bool Presenter::init(const GlWindow& window) {
    window.makeCurrent();
    logInfo("renderer: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ",
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    if (!scene_.init() || !imgui_.init(window.window(), window.context())) return false;
    // The painter keeps a reference to the layer's fonts, so it is made after the layer starts.
    // When init fails, `painter_` and `help_` stay null.
    painter_ = std::make_unique<UiPainter>(imgui_.fonts());
    help_ = std::make_unique<HelpOverlay>(imgui_.fonts());
    return true;
}

void Presenter::draw(Engine& engine, int width, int height, GLuint framebuffer) {
    layOutInterface(engine, width, height);
    drawWorld(engine, width, height, framebuffer);
    drawInterface();
}

void Presenter::layOutInterface(Engine& engine, int width, int height) {
    Vector2 mouse = engine.input().mousePosition();
    imgui_.beginFrame(width, height, mouse.x, mouse.y);
    // ImGui draws the background list beneath its windows and the foreground list above them,
    // which keeps the help over the game's interface.
    painter_->paint(engine, *ImGui::GetBackgroundDrawList());
    help_->draw(engine, *ImGui::GetForegroundDrawList(), static_cast<float>(width),
                static_cast<float>(height));
    imgui_.layOut();
}

void Presenter::drawWorld(Engine& engine, int width, int height, GLuint framebuffer) {
    scene_.render(engine, width, height, framebuffer);
    // A flush submits the commands without waiting for them to finish.
    glFlush();
}

void Presenter::drawInterface() {
    imgui_.draw();
    glFlush();
}

void Presenter::releaseTarget() {
    if (target_) glDeleteFramebuffers(1, &target_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names and sizes make a second call delete nothing and the next capture build a new
    // target.
    target_ = color_ = depth_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

std::string Presenter::capture(Engine& engine, int width, int height,
                               const std::filesystem::path& file) {
    // Asked before drawing, so a refused file costs no frame.
    if (std::string why = PngFile::refusal(file); !why.empty()) return why;
    if (width != targetWidth_ || height != targetHeight_) {
        releaseTarget();
        glGenFramebuffers(1, &target_);
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            releaseTarget();
            return "cannot draw a " + std::to_string(width) + "x" + std::to_string(height) +
                   " screenshot offscreen";
        }
        // The size is recorded only once the target is complete; after a failure it stays 0 and
        // the next capture tries again.
        targetWidth_ = width;
        targetHeight_ = height;
    }
    // This lays the interface out anew at the capture's size, replacing the layout made before.
    draw(engine, width, height, target_);
    // Reading takes the bound framebuffer, so the target is bound again whatever the drawing left
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    std::vector<std::uint8_t> pixels = PngFile::readFramebuffer(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return PngFile::write(file, width, height, pixels);
}

}  // namespace bl::app
