#include "app/window/window_loop.h"

#include <algorithm>
#include <memory>

#include <SDL.h>

#include "app/audio/audio_output.h"
#include "app/game_session.h"
#include "app/headless_loop.h"
#include "app/input/input_mapper.h"
#include "app/ui/text_entry.h"
#include "app/window/gl_window.h"
#include "app/window/presenter.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"

namespace bl::app {

namespace {

// A GL context and a presenter, made on the first screenshot a script asks for.
struct OffscreenCamera {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Presenter> presenter;
    bool failed = false;

    ~OffscreenCamera() {
        // The presenter's GL objects go with its own context.
        if (window) window->makeCurrent();
        presenter.reset();
    }

    std::string capture(GameSession& session, const std::filesystem::path& file) {
        const Options& o = session.options();
        if (!presenter && !failed) {
            // Made first: its font atlas is drawn while the window opens.
            presenter = std::make_unique<Presenter>(session.fontCacheFile());
            window =
                GlWindow::open(GlWindow::Mode::Offscreen, o.width, o.height, false, "Bluelight");
            if (!window || !presenter->init(*window)) {
                presenter.reset();
                window.reset();
                failed = true;
                logError("screenshots are not possible here: no offscreen OpenGL ES context");
            }
        }
        if (!presenter) return PlatformHooks::kNoRenderer;
        window->makeCurrent();
        session.engine().ui().setScreenSize(
            {static_cast<float>(o.width), static_cast<float>(o.height)});
        return presenter->capture(session.engine(), o.width, o.height, file);
    }
};

void useLazyScreenshots(GameSession& session) {
    auto camera = std::make_shared<OffscreenCamera>();
    session.hooks.screenshot = [camera, &session](const std::filesystem::path& file) {
        return camera->capture(session, file);
    };
}

// Keeps the engine's screen, the input's scale and typing in step with the window.
void fitToWindow(const GlWindow& window, Engine& engine, InputMapper& input) {
    Vector2 size{static_cast<float>(window.width()), static_cast<float>(window.height())};
    engine.ui().setScreenSize(size);
    input.setScreenSize(size);
    input.setPixelScale(window.pixelScale());
}

// Without vertical sync, waits out the rest of a 120th of a second from `frameStart`, so the
// loop does not spin a core drawing frames nobody sees.
void pace(Uint64 frameStart) {
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    double rest = 1.0 / 120 - spent;
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
}

}  // namespace

void installScreenshotHook(GameSession& session) {
    // Headless, the game lays its screens out for the size its screenshots are taken at, from
    // the first frame (what stands elsewhere on a screen held upright moves as it is played).
    const Options& o = session.options();
    session.engine().ui().setScreenSize(
        {static_cast<float>(o.width), static_cast<float>(o.height)});
    useLazyScreenshots(session);
}

int runWindow(GameSession& session) {
    const Options& o = session.options();
    Engine& engine = session.engine();
    // The presenter first: its font atlas is drawn while the window opens.
    auto presenter = std::make_unique<Presenter>(session.fontCacheFile());
    std::unique_ptr<GlWindow> window =
        GlWindow::open(GlWindow::Mode::Visible, o.width, o.height, o.fullscreen, "Bluelight");
    if (!window || !presenter->init(*window)) {
        logWarning("no window could be opened; running headless");
        presenter.reset();
        window.reset();
        return runHeadless(session);
    }
    engine.application().setHeadless(false);
    // Gamepads come and go as events; the mapper opens each one that arrives.
    struct Gamepads {
        Gamepads() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }
        ~Gamepads() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    } gamepads;
    AudioOutput audio;
    InputMapper input(engine);
    fitToWindow(*window, engine, input);
    session.hooks.screenshot = [&](const std::filesystem::path& file) {
        return presenter->capture(engine, window->width(), window->height(), file);
    };
    logInfo("window ", window->width(), "x", window->height(), "; press F1 for the controls");

    bool running = true, minimised = false, focused = true;
    auto pause = [&](bool paused) {
        engine.applicationPause(paused);
        audio.setSuspended(paused);
        if (paused) input.releaseAll();
    };
    // A frame is drawn and not yet shown.
    bool drawn = false;
    auto show = [&] {
        if (drawn) window->swap();
        drawn = false;
    };
    Uint64 last = SDL_GetPerformanceCounter();
    for (std::int64_t frame = 0; running && (!o.frames || frame < *o.frames);) {
        SDL_Event e;
        // While minimised the game sleeps until something happens.
        bool got = minimised ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e);
        while (got) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        fitToWindow(*window, engine, input);
                        break;
                    default:
                        break;
                }
            }
            bool ownKey = e.type == SDL_KEYDOWN && !e.key.repeat && !TextEntry::focused(engine);
            if (ownKey && e.key.keysym.scancode == SDL_SCANCODE_F1) presenter->help().toggle();
            if (ownKey && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                window->setFullscreen(!window->fullscreen());
            }
            if (e.type == SDL_CONTROLLERBUTTONDOWN &&
                e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
                presenter->help().toggle();
            }
            presenter->imgui().processEvent(e);
            input.handle(e);
            got = SDL_PollEvent(&e);
        }
        if (!running) break;
        bool shouldPause = minimised || !focused;
        if (shouldPause != engine.application().isPaused()) pause(shouldPause);
        if (TextEntry::focused(engine)) {
            if (!SDL_IsTextInputActive()) SDL_StartTextInput();
        } else if (SDL_IsTextInputActive()) {
            SDL_StopTextInput();
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double dt =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        if (engine.application().isPaused()) {
            show();
            // In the background the game does not run, as on a phone.
            if (!minimised) SDL_Delay(30);
            continue;
        }
        // One frame in flight: the GPU draws the frame handed over last while the game steps
        // and lays out the next interface; only then is it shown, which waits for it. The
        // world and the interface are each handed over as soon as they are made.
        session.step(std::clamp(dt, 0.0, 0.25));
        ++frame;
        audio.update(engine.audio());
        if (engine.application().quitRequested()) running = false;
        const int width = window->width(), height = window->height();
        presenter->layOutInterface(engine, width, height);
        show();
        presenter->drawWorld(engine, width, height);
        presenter->drawInterface();
        drawn = true;
        if (!window->vsync()) pace(now);
    }
    show();
    session.shutdown();
    useLazyScreenshots(session);
    presenter.reset();
    return 0;
}

int runScreenshot(GameSession& session) {
    const Options& o = session.options();
    Engine& engine = session.engine();
    std::int64_t frames = o.frames.value_or(1);
    engine.ui().setScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    for (std::int64_t i = 0; i < frames; ++i) {
        if (engine.application().quitRequested()) break;
        session.step(o.frameTime);
    }
    auto presenter = std::make_unique<Presenter>(session.fontCacheFile());
    std::unique_ptr<GlWindow> window =
        GlWindow::open(GlWindow::Mode::Offscreen, o.width, o.height, false, "Bluelight");
    bool ok = window && presenter->init(*window);
    if (!ok) logError("cannot take the screenshot: no offscreen OpenGL ES context");
    std::string error = ok ? presenter->capture(engine, o.width, o.height, o.screenshot) : "";
    presenter.reset();
    if (ok && error.empty()) {
        logInfo("screenshot of frame ", frames, " written to ", o.screenshot.string());
    } else if (ok) {
        logError(error);
    }
    session.shutdown();
    return ok && error.empty() ? 0 : 1;
}

}  // namespace bl::app
