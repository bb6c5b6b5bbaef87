#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include <SDL.h>

#include "app/game_session.h"
#include "app/render/gl.h"
#include "app/render/render_queue.h"
#include "app/render/shadow_map.h"
#include "app/render/static_batch.h"
#include "app/ui/interface_renderer.h"
#include "app/window/window_loop.h"
#include "content/scenes/scene_registry.h"
#include "engine/app/application.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/quality_settings.h"
#include "engine/render/scene_lighting.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/app/offscreen_frame.h"
#include "tests/app/street_scene.h"
#include "tests/support/headless_game.h"
#include "tests/support/scratch_file.h"

namespace bl::test {
namespace {

float difference(std::array<float, 3> a, std::array<float, 3> b) {
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

class Screenshot : public OffscreenFrame {
  protected:
    HeadlessGame game;

    // The label's own rectangle against a strip of background just above it.
    void expectLabelStandsOut(const Picture& p, const char* path) {
        GameObject& label = game.object(path);
        ASSERT_NE(label.getComponent<RectTransform>(), nullptr);
        Rect r = game.engine().ui().screenRect(*label.getComponent<RectTransform>());
        Rect above{r.x, r.y - 40, r.width, 30};
        EXPECT_GT(difference(p.mean(r), p.mean(above)), 12)
            << path << " is not visible against its background";
    }
    void expectFullFrame(const Picture& p) {
        ASSERT_EQ(p.width, kWidth);
        ASSERT_EQ(p.height, kHeight);
        EXPECT_GT(p.distinctColors(), 20) << "the frame is blank";
    }
};

TEST_F(Screenshot, SplashShowsItsTitleOnTheBackground) {
    content::registerScenes(game.engine().scenes());
    game.engine().scenes().activateNow("Splash");
    game.step(30);
    Picture p = shoot(game.engine(), "splash");
    expectFullFrame(p);
    expectLabelStandsOut(p, "SplashCanvas/SplashPanel/Title");
    expectLabelStandsOut(p, "SplashCanvas/SplashPanel/Subtitle");
}

TEST_F(Screenshot, MainMenuShowsItsTitleOnTheBackground) {
    content::registerScenes(game.engine().scenes());
    game.engine().scenes().activateNow("MainMenu");
    game.step(5);
    Picture p = shoot(game.engine(), "main_menu");
    expectFullFrame(p);
    expectLabelStandsOut(p, "MainMenuCanvas/MenuPage/Title");
}

TEST_F(Screenshot, StreetIsLitSkyAboveAndRoadBelow) {
    buildStreetScene(game.world());
    game.step(10);
    Picture p = shoot(game.engine(), "street");
    expectFullFrame(p);
    // The sky is a light blue; the road in the foreground is dark grey.
    auto sky = p.mean({600, 5, 80, 20});
    EXPECT_GT(sky[2], sky[0]) << "the sky is not blue";
    EXPECT_GT(sky[2], 150);
    EXPECT_GT(p.distinctColors(), 150) << "a lit, shaded scene has many tones";
    const app::RenderStats& stats = presenter_->scene().stats();
    EXPECT_LT(stats.drawCalls, 40) << "static geometry is batched and models instanced";
    EXPECT_GT(stats.instances, 100u);
}

// The merged city is built once and again only when a static object changes.
TEST_F(Screenshot, StaticGeometryIsMergedAgainOnlyWhenItChanges) {
    buildStreetScene(game.world());
    app::StaticBatch batch;
    auto statics = [&] {
        std::vector<const MeshRenderer*> out;
        for (const MeshRenderer* r : app::RenderQueue::drawn(game.world())) {
            if (r->isStatic) out.push_back(r);
        }
        return out;
    };
    EXPECT_TRUE(batch.sync(statics()));
    EXPECT_FALSE(batch.sync(statics()));
    GameObject& block = game.object("Block");
    block.transform().setPosition(block.transform().position() + Vector3{0, 1, 0});
    EXPECT_TRUE(batch.sync(statics())) << "moved";
    EXPECT_FALSE(batch.sync(statics()));
    block.getComponent<MeshRenderer>()->material().setColor(Color::red());
    EXPECT_TRUE(batch.sync(statics())) << "repainted";
    game.world().destroy(block);
    game.step();
    EXPECT_TRUE(batch.sync(statics())) << "gone";
    EXPECT_EQ(batch.rebuilds(), 4);
    EXPECT_GT(batch.chunkCount(), 1u);
}

// The merged street draws in one call per run of chunks sharing a lit program: at Medium the
// buildings (nearest first) without the shadow lookup, then the ground near the camera with it;
// at High the nearest buildings take shadows too.
TEST_F(Screenshot, StaticChunksTakeTheShadowLookupOnlyWhereItCanShow) {
    buildStreetScene(game.world());
    game.step(2);
    std::vector<const MeshRenderer*> statics;
    for (const MeshRenderer* r : app::RenderQueue::drawn(game.world())) {
        if (r->isStatic) statics.push_back(r);
    }
    app::StaticBatch batch;
    ASSERT_TRUE(batch.sync(statics));
    const Camera& camera = *Camera::main(game.world());
    app::FrameView view;
    view.eye = camera.transform().position();
    view.forward = camera.transform().forward();
    view.viewProjection = camera.projectionMatrix(16.0f / 9) * camera.viewMatrix();
    view.frustum = app::Frustum::fromMatrix(view.viewProjection);
    view.cullDistance.fill(camera.farClip);
    view.fogStart = 120;  // the street's lighting
    view.sunDirection = -game.object("Sun").transform().forward();
    view.shadows = true;
    view.shadowMatrix = app::ShadowMap::fit(view, 45, 1024);
    view.shadowFrustum = app::Frustum::fromMatrix(view.shadowMatrix);
    for (bool onScenery : {false, true}) {
        SCOPED_TRACE(onScenery ? "High" : "Medium");
        view.shadowsOnScenery = onScenery;
        std::vector<bool> runs, fogged;
        batch.draw(view, false, [&](const app::ChunkProgram& p) {
            if (p.surface != app::SurfaceClass::Matte) return;
            runs.push_back(p.shadowed);
            fogged.push_back(p.fogged);
        });
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_LE(batch.drawCalls(), 12) << "one call per run, not per chunk";
        EXPECT_GT(batch.drawnChunks(), batch.drawCalls());
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ(runs.front(), onScenery) << "the nearest building";
        EXPECT_NE(std::find(runs.begin(), runs.end(), true), runs.end())
            << "the ground near the camera";
        // The street lies nearer than where the fog starts, the wide grass reaches past it.
        EXPECT_FALSE(fogged.front()) << "the nearest building";
        EXPECT_TRUE(fogged.back()) << "the grass, drawn last";
    }
}

// Round things far off are drawn with fewer sides; boxes look the same from anywhere.
TEST_F(Screenshot, DistantChunksDrawTheirRoundThingsWithFewerSides) {
    auto still = [&](const char* name, Vector3 at, Vector3 size, const char* model) {
        GameObject& o = game.world().createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.size = size;
        r.model = model;
        r.isStatic = true;
        return &r;
    };
    std::vector<const MeshRenderer*> trees = {
        still("Tree", {0, 2.66f, 0}, Vector3::one(), models::tree)};
    std::vector<const MeshRenderer*> blocks = {still("Block", {0, 5, 0}, {10, 10, 10}, "")};
    struct Case {
        float distance;
        bool distant;
    };
    const float limit = app::StaticBatch::kDistantDetail;
    for (Case c :
         {Case{20, false}, Case{limit - 8, false}, Case{limit + 8, true}, Case{400, true}}) {
        SCOPED_TRACE(c.distance);
        app::FrameView view;
        view.eye = {0, 2, -c.distance};
        Matrix4 look = Matrix4::view(view.eye, Quaternion::identity());
        view.viewProjection = Matrix4::perspective(60, 16.0f / 9, 0.3f, 1000) * look;
        view.frustum = app::Frustum::fromMatrix(view.viewProjection);
        view.cullDistance.fill(1000);
        std::size_t drawn[2] = {};
        for (int k = 0; k < 2; ++k) {
            app::StaticBatch batch;
            batch.sync(k == 0 ? trees : blocks);
            batch.draw(view, false);
            drawn[k] = batch.drawnTriangles();
        }
        std::size_t nearTree = 0;
        for (const app::BatchChunk& chunk : app::StaticBatch::merge(trees))
            nearTree += chunk.indices.size() / 3;
        EXPECT_EQ(drawn[0] < nearTree, c.distant) << "the tree";
        EXPECT_GT(drawn[0], nearTree / 4) << "still a tree";
        EXPECT_EQ(drawn[1], 12u) << "the block";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every graphics level draws without a GL error, and the levels with shadows darken what
// the sun cannot reach.
TEST_F(Screenshot, EveryGraphicsLevelDrawsCleanly) {
    buildStreetScene(game.world());
    game.step(2);
    std::map<std::string, float> shade;
    for (const char* level : {"Low", "Medium", "High"}) {
        game.engine().quality().setLevel(level);
        Picture p = shoot(game.engine(), std::string("street_") + level);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << level;
        // Under the tree in the foreground, where its shadow falls.
        auto c = p.mean({360, 540, 80, 40});
        shade[level] = c[0] + c[1] + c[2];
    }
    EXPECT_LT(shade["Medium"], shade["Low"] * 0.8f);
    EXPECT_LT(shade["High"], shade["Low"] * 0.8f);
}

// The interface's plain-colour triangles are drawn without the font texture, and the picture
// is the one every triangle drawn with it gives (to a level of rounding).
TEST_F(Screenshot, PlainInterfaceColourNeedsNoTexture) {
    content::registerScenes(game.engine().scenes());
    game.engine().scenes().activateNow("MainMenu");
    game.step(5);
    app::InterfaceRenderer& interface = *presenter_->imgui().renderer();
    Picture split = shoot(game.engine(), "main_menu_split");
    const std::size_t plain = interface.plainTriangles(), all = interface.triangles();
    EXPECT_GT(plain, all / 2) << "panels and buttons are plain colour";
    EXPECT_LT(plain, all) << "the type reads the texture";
    interface.setSplitPlainColour(false);
    Picture whole = shoot(game.engine(), "main_menu_textured");
    EXPECT_EQ(interface.plainTriangles(), 0u);
    EXPECT_EQ(interface.triangles(), all);
    ASSERT_EQ(split.rgba.size(), whole.rgba.size());
    int differing = 0, most = 0;
    for (std::size_t i = 0; i < split.rgba.size(); ++i) {
        const int d = std::abs(split.rgba[i] - whole.rgba[i]);
        differing += d > 0;
        most = std::max(most, d);
    }
    EXPECT_LE(most, 1) << differing << " values differ";
}

// Making the interface's programs ready draws nothing and leaves the drawing state as the
// scene renderer expects it (no blending, no scissor).
TEST_F(Screenshot, ReadyingTheInterfaceProgramsDrawsNothing) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    app::InterfaceRenderer fresh;
    ASSERT_TRUE(fresh.init());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int marked = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        marked += pixels[i] != 51 || pixels[i + 1] != 102 || pixels[i + 2] != 153;
    }
    EXPECT_EQ(marked, 0);
}

// Low sees 250 m at most: a tower 320 m down the street is drawn at Medium and left out at
// Low, with everything nearer drawn at both (Medium's far clip is the camera's 450 m).
TEST_F(Screenshot, LowLeavesOutWhatLiesPastItsDrawDistance) {
    buildStreetScene(game.world());
    GameObject& tower = game.world().createObject("FarTower");
    tower.transform().setPosition({97, 20, 280});
    auto& r = tower.addComponent<MeshRenderer>();
    r.size = {10, 40, 10};
    r.setSharedMaterial(makeMaterial("FarTower", Color::hex(0xc0392b)));
    game.step(2);
    std::map<std::string, app::RenderStats> drawn;
    for (const char* level : {"Medium", "Low"}) {
        game.engine().quality().setLevel(level);
        shoot(game.engine(), std::string("far_") + level);
        drawn[level] = presenter_->scene().stats();
    }
    // Medium's instances count its shadow casters too: the cull count tells them apart.
    EXPECT_EQ(drawn["Low"].culled, drawn["Medium"].culled + 1);
}

// Low lights paint, glass and lamps at their vertices, as matt surfaces always are: a glossy
// ball lit from behind the camera keeps its lit colour but loses the highlight Medium gives it,
// and a lamp's glow is kept whole. What moves is drawn coarse there: the ball has fewer sides,
// so it covers fewer pixels; a see-through one (as the lamps' pools of light are) stays round.
TEST_F(Screenshot, LowLightsPaintAtItsVerticesAndKeepsTheGlow) {
    game.world().createObject("Lighting").addComponent<SceneLighting>();
    GameObject& sun = game.world().createObject("Sun");
    sun.transform().setRotation(Quaternion::euler(20, 0, 0));
    sun.addComponent<Light>().intensity = 1.0f;
    GameObject& eye = game.world().createObject("Camera");
    eye.transform().setPosition({0, 1.5f, -6});
    eye.transform().lookAt({0, 1.5f, 0});
    eye.addComponent<Camera>();
    GameObject& ball = game.world().createObject("Ball");
    ball.transform().setPosition({0, 1.5f, 0});
    auto& paint = ball.addComponent<MeshRenderer>();
    paint.shape = Shape::Sphere;
    paint.size = {2, 2, 2};
    paint.setSharedMaterial(makeMaterial("Paint", Color::hex(0xb02020)));
    paint.material().setFloat("_Glossiness", 1);
    GameObject& lamp = game.world().createObject("Lamp");
    lamp.transform().setPosition({0, 4, 0});
    auto& glow = lamp.addComponent<MeshRenderer>();
    glow.size = {1.2f, 1.2f, 1.2f};
    glow.setSharedMaterial(makeMaterial("Lamp", Color::hex(0x101010)));
    glow.material().setColor("_EmissionColor", Color::hex(0x30d040));
    GameObject& pool = game.world().createObject("Pool");
    pool.transform().setPosition({3.6f, 1.5f, 0});
    auto& light = pool.addComponent<MeshRenderer>();
    light.shape = Shape::Sphere;
    light.size = {2, 2, 2};
    light.setSharedMaterial(makeMaterial("Pool", Color{1, 0.1f, 0.9f, 0.8f}));
    game.step(1);
    const Rect body{540, 260, 200, 200}, bulb{600, 70, 80, 60}, around{520, 240, 240, 240};
    struct Seen {
        int brightest = 0;   // of the ball's pixels, red + green + blue
        int covered = 0;     // red pixels around the ball
        int seeThrough = 0;  // the see-through ball's pixels, beside the others
        std::array<float, 3> body, bulb;
    };
    std::map<std::string, Seen> seen;
    for (const char* level : {"Medium", "Low"}) {
        game.engine().quality().setLevel(level);
        Picture p = shoot(game.engine(), std::string("gloss_") + level);
        Seen& s = seen[level];
        for (int y = static_cast<int>(body.y); y < body.y + body.height; ++y) {
            for (int x = static_cast<int>(body.x); x < body.x + body.width; ++x) {
                const auto c = p.at(x, y);
                s.brightest = std::max(s.brightest, c[0] + c[1] + c[2]);
            }
        }
        for (int y = static_cast<int>(around.y); y < around.y + around.height; ++y) {
            for (int x = static_cast<int>(around.x); x < around.x + around.width; ++x) {
                const auto c = p.at(x, y);
                s.covered += c[0] > c[2] + 20;
            }
        }
        for (int y = 200; y < 520; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto c = p.at(x, y);
                s.seeThrough += (x < 420 || x >= 860) && c[1] < c[0] - 60 && c[1] < c[2] - 60;
            }
        }
        s.body = p.mean(body);
        s.bulb = p.mean(bulb);
    }
    EXPECT_GT(seen["Medium"].brightest, 450) << "Medium shows the sun's highlight";
    EXPECT_LT(seen["Low"].brightest, seen["Medium"].brightest - 100) << "Low shows none";
    EXPECT_GT(seen["Low"].body[0], 100) << "the ball is lit";
    EXPECT_GT(seen["Low"].body[0], seen["Low"].body[1] * 2) << "and red";
    EXPECT_LT(difference(seen["Low"].bulb, seen["Medium"].bulb), 12) << "the glow is the same";
    EXPECT_GT(seen["Low"].bulb[1], 150);
    EXPECT_LT(seen["Low"].covered, seen["Medium"].covered * 0.98) << "the ball is coarse at Low";
    EXPECT_GT(seen["Low"].covered, seen["Medium"].covered * 0.9);
    EXPECT_GT(seen["Medium"].seeThrough, 10000);
    EXPECT_NEAR(seen["Low"].seeThrough, seen["Medium"].seeThrough, seen["Medium"].seeThrough / 100)
        << "see-through stays round";
}

// The sky dome stops short well below the horizon: looking down at no ground shows the sky's
// colour down there, which the frame is cleared to, not black.
TEST_F(Screenshot, BelowTheDomeTheSkysLowColourShows) {
    auto& lighting = game.world().createObject("Lighting").addComponent<SceneLighting>();
    lighting.fog = true;
    lighting.fogColor = Color::hex(0x8090a0);
    GameObject& eye = game.world().createObject("Camera");
    eye.transform().setPosition({0, 50, 0});
    eye.transform().lookAt({0, 0, 1});
    eye.addComponent<Camera>();
    game.step(1);
    Picture p = shoot(game.engine(), "below_dome");
    const std::array<int, 3> centre = p.at(kWidth / 2, kHeight / 2);
    const int expected[3] = {0x80, 0x90, 0xa0};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(centre[static_cast<std::size_t>(i)], expected[i] * 0.85f, 3) << i;
}

// What `bluelight --screenshot FILE --frames N` and scripted play's screenshots do.
class SessionShot : public OffscreenFrame {
  protected:
    app::Options options() {
        app::Options o;
        o.dataDir = bl::test::scratchFile("session_shot");
        o.seedGiven = true;
        o.frameTime = 1.0 / 60;
        return o;
    }
};

TEST_F(SessionShot, TheScreenshotModeWritesTheFrameAfterTheFrames) {
    app::Options o = options();
    o.screenshot = bl::test::scratchFile("cli.png");
    o.frames = 3;
    std::filesystem::remove(o.screenshot);
    app::GameSession session(o);
    std::string error;
    ASSERT_TRUE(session.begin(error)) << error;
    EXPECT_EQ(app::runScreenshot(session), 0);
    EXPECT_EQ(session.frame(), 3);
    Picture p = Picture::load(o.screenshot);
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
}

// The window loop on the offscreen driver: losing the focus pauses the game, closing the
// window quits it (scripts hear it, the store is flushed) and the loop ends with 0.
TEST_F(SessionShot, FocusLossPausesAndClosingQuits) {
    app::Options o = options();
    o.frames = 600;
    app::GameSession session(o);
    std::string error;
    ASSERT_TRUE(session.begin(error)) << error;
    std::vector<bool> pauses;
    int quits = 0;
    session.engine().application().paused.add([&](bool p) { pauses.push_back(p); });
    session.engine().application().quitting.add([&] { ++quits; });
    int frames = 0;
    session.afterFrame.push_back([&](std::int64_t frame) {
        ++frames;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        if (frame == 2) {
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
        }
    });
    // In the background no frame runs; the close comes from outside the game.
    session.engine().application().paused.add([&](bool paused) {
        if (!paused) return;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&e);
    });
    EXPECT_EQ(app::runWindow(session), 0);
    EXPECT_EQ(frames, 3) << "no frame runs while the window is in the background";
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_EQ(quits, 1);
}

TEST_F(SessionShot, ScriptedPlayCanShootTheCurrentFrame) {
    app::Options o = options();
    o.width = 640;
    o.height = 360;
    o.scene = "MainMenu";
    app::GameSession session(o);
    app::installScreenshotHook(session);
    std::string error;
    ASSERT_TRUE(session.begin(error)) << error;
    session.step(1.0 / 60);
    ASSERT_TRUE(session.hooks.screenshot);
    std::filesystem::path file = bl::test::scratchFile("hook.png");
    ASSERT_EQ(session.hooks.screenshot(file), "");
    Picture p = Picture::load(file);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 360);
    EXPECT_GT(p.distinctColors(), 5);
}

}  // namespace
}  // namespace bl::test
