/*
 * Opens an SDL window with its OpenGL ES context and takes both down again. Opening goes in a
 * fixed order: video subsystem, context attributes, window, context, swap interval. What each
 * stage yields is stored in the object as it succeeds, so when a later one fails, dropping the
 * half-built object lets the destructor undo just what was reached. The size and fullscreen
 * queries ask SDL each time, so they follow a resize without stored state.
 */
#include "app/window/gl_window.h"

#include "engine/log/log.h"

namespace bl::app {

std::unique_ptr<GlWindow> GlWindow::open(Mode mode, int width, int height, bool fullscreen,
                                         const std::string& title) {
    std::unique_ptr<GlWindow> w(new GlWindow);
    // Offscreen drawing needs no display server, whatever the environment names.
    if (mode == Mode::Offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The driver is chosen during the start above, so the hint is cleared, on failure too, and
    // does not steer a later video start.
    if (mode == Mode::Offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        logError("no video: ", SDL_GetError());
        return nullptr;
    }
    w->videoStarted_ = true;
    // The attributes must be set before the window is created, as SDL chooses its pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode == Mode::Visible) {
        flags |= SDL_WINDOW_RESIZABLE;
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
        flags |= SDL_WINDOW_HIDDEN;
    }
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!w->window_) {
        logError("no window: ", SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        logError("no OpenGL ES 3.0 context: ", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (mode == Mode::Visible) {
        // SDL answers 0 when it accepts the interval. Offscreen windows skip this and keep
        // `vsync_` false.
        w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        if (!w->vsync_) logInfo("no vertical sync (", SDL_GetError(), "); frames are paced");
    }
    return w;
}

// The context goes before its window, and video last. Null members mark stages `open` never
// reached.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlWindow::makeCurrent() const {
    SDL_GL_MakeCurrent(window_, context_);
}

int GlWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

float GlWindow::pixelScale() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A drawable 2560 pixels wide in a window 1280 wide gives 2; a window of zero width gives 1
    // instead of dividing by zero.
    return ww > 0 ? static_cast<float>(width()) / static_cast<float>(ww) : 1.0f;
}

bool GlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindow::swap() const {
    SDL_GL_SwapWindow(window_);
}

}  // namespace bl::app
