/*
 * Draws one small scene with two SceneRenderers, one left on its default options and one with
 * reuseShadows off, and compares their pictures byte for byte. The fixture builds the scene, a
 * framebuffer to draw into and both renderers; the test then walks a list of changes, applying
 * one, stepping the game and drawing with each renderer. It also checks the kept renderer's
 * statistics: whether the static casters were drawn again, and how many moving ones were added.
 * The steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/render/gl.h"
#include "app/render/scene_renderer.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/scene_lighting.h"
#include "tests/app/offscreen_frame.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

constexpr int kSide = 320, kHigh = 180;

// A street of one building, with a van that drives in and out of the sun's view.
class ShadowReuse : public OffscreenFrame {
  protected:
    void SetUp() override {
        OffscreenFrame::SetUp();
        // A skip in the base ends only the base's own SetUp; without this return the GL calls
        // below could run with no context.
        if (IsSkipped()) return;
        World& world = game.world();
        world.createObject("Lighting").addComponent<SceneLighting>();
        GameObject& sun = world.createObject("Sun");
        sun.transform().setRotation(Quaternion::euler(50, -40, 0));
        sun.addComponent<Light>();
        GameObject& eye = world.createObject("Camera");
        eye.transform().setPosition({0, 6, -20});
        eye.transform().lookAt({0, 0, 10});
        eye.addComponent<Camera>().farClip = 400;
        // The ground's top lies at y = -0.05 + 0.1 / 2 = 0, and the building's box spans y 0 to
        // 20, so it stands on the ground.
        thing("Ground", {0, -0.05f, 0}, {300, 0.1f, 300}, true);
        thing("Building", {9, 10, 12}, {10, 20, 10}, true);
        // The one thing that is not static. It waits 500 units off along x, where the steps expect
        // it to count as no moving caster.
        thing("Van", {500, 1, 0}, {2, 2, 4}, false);
        game.engine().quality().setLevel("Medium");
        game.step();

        glGenFramebuffers(1, &target_);
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSide, kHigh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSide, kHigh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  buffers_[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Only fresh_ has its options changed. The steps that expect no redrawing rest on reuse
        // being the default in kept_.
        app::SceneRenderer::Options drawnAnew;
        drawnAnew.reuseShadows = false;
        fresh_.setOptions(drawnAnew);
        ASSERT_TRUE(kept_.init());
        ASSERT_TRUE(fresh_.init());
    }
    void TearDown() override {
        // gtest runs TearDown even after a skipped SetUp, so the window may be missing here.
        if (window_) {
            // GL deletes names in the current context, so the window's own must be current first.
            window_->makeCurrent();
            glDeleteFramebuffers(1, &target_);
            glDeleteRenderbuffers(2, buffers_);
        }
        OffscreenFrame::TearDown();
    }

    void thing(const char* name, Vector3 at, Vector3 size, bool isStatic) {
        GameObject& o = game.world().createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.size = size;
        r.isStatic = isStatic;
        r.setSharedMaterial(makeMaterial(name, Color::hex(0xc8c0b0)));
    }
    std::vector<std::uint8_t> draw(app::SceneRenderer& renderer) {
        renderer.render(game.engine(), kSide, kHigh, target_);
        // glReadPixels reads from whatever framebuffer is bound, so the target is bound again
        // whatever render() left behind.
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        // Four bytes a pixel: 320 * 180 * 4 = 230400. A row is 1280 bytes, a multiple of GL's
        // default pack alignment of 4, so no padding is written.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide * kHigh * 4));
        glReadPixels(0, 0, kSide, kHigh, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    }
    Transform& at(const char* name) { return game.object(name).transform(); }

    HeadlessGame game;
    app::SceneRenderer kept_, fresh_;
    // Zero until SetUp makes them. GL ignores a zero name on deletion, so TearDown needs no check
    // for each.
    GLuint target_ = 0, buffers_[2] = {};
};

// The static scenery's shadows are drawn into the sun's map once and kept while the map's
// window, the sun and the scenery stay; what moves is added each frame. Every frame looks
// exactly as one whose map was drawn anew.
TEST_F(ShadowReuse, TheStaticMapIsKeptUntilTheWindowTheSunOrTheSceneryChanges) {
    struct Step {
        const char* what;
        std::function<void()> change;
        bool redrawn;  // the static scenery drawn into the map again
        int moving;    // moving things drawn into it: the van, whose shadow must show
    };
    // The returned closure outlives this call, so name and by are captured by value; references to
    // them would dangle by the time the step runs.
    auto move = [&](const char* name, Vector3 by) {
        return [&, name, by] { at(name).setPosition(at(name).position() + by); };
    };
    auto level = [&](const char* name) {
        return [&, name] { game.engine().quality().setLevel(name); };
    };
    auto place = [&](const char* name, Vector3 to) {
        return [&, name, to] { at(name).setPosition(to); };
    };
    // The van's starting place in SetUp, so leaving the street brings back the count of no moving
    // casters.
    const Vector3 away{500, 1, 0};
    const std::vector<Step> steps = {
        {"first frame", [] {}, true, 0},
        {"nothing changed", [] {}, false, 0},
        {"the van drives into the street", place("Van", {-3, 1, 4}), false, 1},
        {"the van drives on", move("Van", {0, 0, 3}), false, 1},
        {"the van leaves", place("Van", away), false, 0},
        {"the camera slides a centimetre", move("Camera", {0.01f, 0, 0}), false, 0},
        {"the camera drives 30 m on", move("Camera", {0, 0, 30}), true, 0},
        {"the sun turns", [&] { at("Sun").setRotation(Quaternion::euler(42, -30, 0)); }, true, 0},
        {"the building grows a storey", move("Building", {0, 1.5f, 0}), true, 0},
        {"shadows off at Low", level("Low"), false, 0},
        {"on again at Medium", level("Medium"), true, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        game.step();
        std::vector<std::uint8_t> picture = draw(kept_);
        EXPECT_EQ(kept_.stats().staticShadowsDrawn, step.redrawn);
        EXPECT_EQ(kept_.stats().movingCasters, step.moving);
        EXPECT_TRUE(picture == draw(fresh_)) << "differs from a map drawn anew";
        if (step.moving > 0) {
            // Equal pictures could both lack the shadow. Drawing fresh_ once more with the van
            // casting none must therefore change the picture. The flag is put back before the next
            // step, so kept_ never draws with it off.
            auto& van = *game.object("Van").getComponent<MeshRenderer>();
            van.castShadows = false;
            EXPECT_TRUE(picture != draw(fresh_)) << "the van's shadow does not show";
            van.castShadows = true;
        }
        // GL holds an error until it is read, so one raised anywhere in this step shows up here,
        // under the step's name.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace
}  // namespace bl::test
