#include <gtest/gtest.h>

#include <cfloat>

#include "app/render/frame_view.h"
#include "app/render/model_library.h"
#include "app/render/motion_tracker.h"
#include "app/render/render_queue.h"
#include "app/render/scene_renderer.h"
#include "app/render/static_batch.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/quality_settings.h"
#include "engine/store/key_value_store.h"
#include "game/state/keys.h"
#include "tests/app/script_fixture.h"
#include "tests/support/headless_game.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

using app::Bounds;
using app::RenderQueue;

MeshRenderer& renderer(HeadlessGame& game, const char* name, Vector3 at, Vector3 size,
                       const char* model = "") {
    GameObject& o = game.world().createObject(name);
    o.transform().setPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    r.size = size;
    r.model = model;
    return r;
}

// The world-space box of everything a renderer draws.
std::pair<Vector3, Vector3> drawnBox(const MeshRenderer& r) {
    Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    RenderQueue::expand(r, {}, 0, [&](app::MeshKey, const Matrix4& m, const app::SurfaceLook&) {
        for (float x : {-0.5f, 0.5f}) {
            for (float y : {-0.5f, 0.5f}) {
                for (float z : {-0.5f, 0.5f}) {
                    Vector3 p = m.transformPoint({x, y, z});
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                }
            }
        }
    });
    return {lo, hi};
}

class EveryModel : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryModel, IsKnownAndFillsTheSizeItIsGiven) {
    const app::Model* m = app::ModelLibrary::find(GetParam());
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->parts.size(), 0u);
    HeadlessGame game;
    MeshRenderer& r = renderer(game, "Thing", {5, 1, 5}, {2, 3, 4}, GetParam());
    auto [lo, hi] = drawnBox(r);
    // Rotated parts may stick out of their part's box, so the fit is loose.
    EXPECT_NEAR(hi.x - lo.x, 2, 0.6f);
    EXPECT_NEAR(hi.y - lo.y, 3, 0.8f);
    EXPECT_NEAR(hi.z - lo.z, 4, 0.8f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 1, 0.4f) << "centred on the object";
}

INSTANTIATE_TEST_SUITE_P(Names, EveryModel,
                         ::testing::Values(models::car, models::policeCar, models::taxi,
                                           models::bus, models::truck, models::tank,
                                           models::motorbike, models::helicopter, models::plane,
                                           models::boat, models::person, models::policeOfficer,
                                           models::dog, models::tree, models::streetLamp,
                                           models::trafficCone, models::barrier, models::ramp,
                                           models::spikeStrip, models::speedCamera),
                         [](const auto& info) { return std::string(info.param); });

TEST(Models, KeepTheirOwnSizeAtTheDefaultSize) {
    HeadlessGame game;
    MeshRenderer& r = renderer(game, "Car", {}, Vector3::one(), models::car);
    auto [lo, hi] = drawnBox(r);
    EXPECT_NEAR(hi.z - lo.z, 4.4f, 0.2f) << "a car is about 4.4 m long";
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 0.2f);
}

TEST(Models, AnUnknownNameDrawsTheShapeAndSaysSoOnce) {
    HeadlessGame game;
    MeshRenderer& r = renderer(game, "Ufo", {}, {1, 2, 1}, "flying_saucer");
    r.shape = Shape::Cylinder;
    int drawn = 0;
    for (int i = 0; i < 2; ++i) {
        RenderQueue::expand(r, {}, 0,
                            [&](app::MeshKey key, const Matrix4&, const app::SurfaceLook&) {
                                EXPECT_EQ(key.kind, app::MeshKind::Cylinder);
                                ++drawn;
                            });
    }
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(game.loggedCount("no model named 'flying_saucer'"), 1u);
}

TEST(Models, WheelsRollWithTheDistanceTravelled) {
    HeadlessGame game;
    MeshRenderer& r = renderer(game, "Car", {}, Vector3::one(), models::car);
    auto wheelSpoke = [&](float travelled) {
        std::vector<Matrix4> spokes;
        RenderQueue::expand(r, {travelled, 5}, 0,
                            [&](app::MeshKey, const Matrix4& m, const app::SurfaceLook& s) {
                                if (s.color[0] == 215) spokes.push_back(m);  // chrome
                            });
        return spokes.at(0).transformPoint({0, 0.5f, 0});
    };
    EXPECT_NE(wheelSpoke(0), wheelSpoke(0.3f));
}

TEST(MotionTracker, MeasuresTravelAlongTheHeadingAndIgnoresJumps) {
    HeadlessGame game;
    MeshRenderer& r = renderer(game, "Walker", {}, Vector3::one(), models::person);
    app::MotionTracker motion;
    motion.update(r, 0.1f);
    r.transform().setPosition({0, 0, 1});
    EXPECT_NEAR(motion.update(r, 0.1f).travelled, 1, 1e-5);
    r.transform().setPosition({0, 0, 0.5f});
    EXPECT_NEAR(motion.update(r, 0.1f).travelled, 0.5f, 1e-5) << "backwards counts back";
    r.transform().setPosition({0, 0, 80});
    EXPECT_NEAR(motion.update(r, 0.1f).travelled, 0.5f, 1e-5) << "a teleport is no stride";
    motion.endFrame();
    motion.endFrame();
    EXPECT_EQ(motion.tracked(), 0u) << "renderers not seen in a frame are forgotten";
}

TEST(StaticBatch, MergesIntoWorldSpaceChunksBySquareAndLayer) {
    HeadlessGame game;
    MeshRenderer& a = renderer(game, "A", {10, 1, 10}, {2, 2, 2});
    MeshRenderer& b = renderer(game, "B", {20, 1, 10}, {2, 2, 2});
    MeshRenderer& far = renderer(game, "Far", {500, 1, 10}, {2, 2, 2});
    MeshRenderer& other = renderer(game, "Layer8", {12, 1, 12}, {2, 2, 2});
    other.gameObject().setLayer(8);
    MeshRenderer& ground = renderer(game, "Ground", {0, -0.05f, 0}, {1000, 0.1f, 1000});
    std::vector<app::BatchChunk> chunks = app::StaticBatch::merge({&a, &b, &far, &other, &ground});
    ASSERT_EQ(chunks.size(), 4u);
    int large = 0;
    for (const app::BatchChunk& c : chunks) {
        if (c.large) {
            ++large;
            EXPECT_FALSE(c.castsShadows) << "flat ground casts no shadow";
            continue;
        }
        EXPECT_TRUE(c.castsShadows);
        EXPECT_EQ(c.indices.size() % 3, 0u);
        if (c.layer == 0 && c.cellX == 0) {
            EXPECT_EQ(c.vertices.size(), 48u) << "two boxes in one square";
            EXPECT_NEAR(c.min.x, 9, 1e-4);
            EXPECT_NEAR(c.max.x, 21, 1e-4);
        }
    }
    EXPECT_EQ(large, 1);
}

// The view of a camera at the origin looking along +z, as the renderer makes it.
app::FrameView viewOf(const Camera& camera) {
    app::FrameView v;
    v.eye = camera.transform().position();
    v.viewProjection = camera.projectionMatrix(16.0f / 9) * camera.viewMatrix();
    v.frustum = app::Frustum::fromMatrix(v.viewProjection);
    v.farClip = camera.farClip;
    for (std::size_t i = 0; i < 32; ++i) {
        float d = camera.layerCullDistances[i];
        v.cullDistance[i] = d > 0 ? std::min(d, camera.farClip) : camera.farClip;
    }
    return v;
}

class LayerDistances : public ::testing::Test {
  protected:
    HeadlessGame game;
    Camera* camera = nullptr;
    void SetUp() override {
        camera = &game.world().createObject("Eye").addComponent<Camera>();
        camera->farClip = 500;
        camera->layerCullDistances[8] = 100;
    }
};

TEST_F(LayerDistances, DropMovingObjectsOfTheirLayerBeyondThem) {
    MeshRenderer& near8 = renderer(game, "Near", {0, 0, 90}, {1, 1, 1});
    near8.gameObject().setLayer(8);
    MeshRenderer& far8 = renderer(game, "Far", {0, 0, 120}, {1, 1, 1});
    far8.gameObject().setLayer(8);
    renderer(game, "FarDefault", {0, 0, 120}, {1, 1, 1});
    renderer(game, "PastTheFarClip", {0, 0, 520}, {1, 1, 1});
    app::RenderQueue queue;
    app::MotionTracker motion;
    queue.collect(game.world(), viewOf(*camera), motion, 0);
    EXPECT_EQ(queue.opaque.instanceCount(), 2u) << "the near one on layer 8 and the default one";
    EXPECT_EQ(queue.culled, 2);
}

TEST_F(LayerDistances, DropStaticChunksOfTheirLayerBeyondThem) {
    app::FrameView view = viewOf(*camera);
    app::BatchChunk chunk;
    chunk.layer = 8;
    chunk.min = {-5, 0, 110};
    chunk.max = {5, 10, 130};
    EXPECT_FALSE(app::StaticBatch::drawOrder(chunk, view, false).has_value());
    chunk.layer = 0;
    ASSERT_TRUE(app::StaticBatch::drawOrder(chunk, view, false).has_value());
    EXPECT_NEAR(*app::StaticBatch::drawOrder(chunk, view, false), 110, 1e-3)
        << "by its nearest point";
    chunk.large = true;
    EXPECT_GT(*app::StaticBatch::drawOrder(chunk, view, false), 1e6f) << "large chunks go last";
    chunk.min = {-5, 0, -30};
    chunk.max = {5, 10, -20};
    EXPECT_FALSE(app::StaticBatch::drawOrder(chunk, view, false).has_value()) << "behind";
}

TEST(Frustum, KeepsWhatTheCameraSees) {
    HeadlessGame game;
    GameObject& eye = game.world().createObject("Eye");
    auto& camera = eye.addComponent<Camera>();
    camera.farClip = 100;
    app::Frustum f =
        app::Frustum::fromMatrix(camera.projectionMatrix(16.0f / 9) * camera.viewMatrix());
    EXPECT_TRUE(f.intersectsSphere({0, 0, 10}, 1));
    EXPECT_FALSE(f.intersectsSphere({0, 0, -10}, 1)) << "behind";
    EXPECT_FALSE(f.intersectsSphere({0, 0, 150}, 1)) << "past the far clip";
    EXPECT_TRUE(f.intersectsSphere({0, 0, -1}, 1.5f)) << "reaching in from behind";
    EXPECT_FALSE(f.intersectsSphere({60, 0, 10}, 1)) << "off to the side";
}

// The renderer draws at the level the game pushed, and never reads the saved one itself.
struct Level {
    const char* pushed;  // "" pushes nothing
    bool accepted;
    const char* drawnAt;
    bool shadows;
    bool softShadows;
};

class GraphicsLevels : public ::testing::TestWithParam<Level> {};

TEST_P(GraphicsLevels, FollowTheLevelTheGamePushes) {
    const Level& c = GetParam();
    HeadlessGame game;
    // A saved level of its own would not reach the renderer: only what the game pushes does.
    game.engine().store().setString(Keys::QualityLevel, "High");
    app::SceneRenderer renderer;
    if (*c.pushed) {
        EXPECT_EQ(game.engine().quality().setLevel(c.pushed), c.accepted);
    }
    const GraphicsSettings drawn = renderer.settingsFor(game.engine());
    EXPECT_EQ(game.engine().quality().levelName(), c.drawnAt);
    EXPECT_EQ(drawn.shadows, c.shadows);
    EXPECT_EQ(drawn.softShadows, c.softShadows);
    EXPECT_EQ(drawn.shadowMapSize, GraphicsSettings::forLevel(c.drawnAt)->shadowMapSize);
    EXPECT_EQ(game.logged("unknown graphics level"), !c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphicsLevels,
                         ::testing::Values(Level{"Low", true, "Low", false, false},
                                           Level{"Medium", true, "Medium", true, false},
                                           Level{"High", true, "High", true, true},
                                           Level{"", true, "Medium", true, false},
                                           Level{"Ultra", false, "Medium", true, false},
                                           Level{"low", false, "Medium", true, false}),
                         [](const auto& info) {
                             std::string name = *info.param.pushed ? info.param.pushed : "None";
                             return name + (info.param.accepted ? "" : "Refused");
                         });

TEST(GraphicsLevels, ARefusedLevelKeepsThePreviousOne) {
    HeadlessGame game;
    app::SceneRenderer renderer;
    ASSERT_TRUE(game.engine().quality().setLevel("High"));
    EXPECT_FALSE(game.engine().quality().setLevel("Ultra"));
    EXPECT_EQ(game.engine().quality().levelName(), "High");
    EXPECT_TRUE(renderer.settingsFor(game.engine()).softShadows);
    EXPECT_TRUE(game.logged("unknown graphics level 'Ultra'; drawing stays at High"));
}

// At launch the session pushes the saved level, so the first frame is drawn at it.
struct LaunchLevel {
    const char* saved;  // "" when nothing is saved
    const char* drawnAt;
};

class LaunchGraphicsLevel : public ::testing::TestWithParam<LaunchLevel> {};

TEST_P(LaunchGraphicsLevel, IsTheSavedOne) {
    const LaunchLevel& c = GetParam();
    auto session =
        app::test::fixtureSession(app::test::scriptedOptions(), [&](app::GameSession& s) {
            if (*c.saved) s.engine().store().setString(Keys::QualityLevel, c.saved);
        });
    EXPECT_EQ(session->engine().quality().levelName(), c.drawnAt);
    app::SceneRenderer renderer;
    EXPECT_EQ(renderer.settingsFor(session->engine()).shadows, std::string(c.drawnAt) != "Low");
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchGraphicsLevel,
                         ::testing::Values(LaunchLevel{"Low", "Low"}, LaunchLevel{"High", "High"},
                                           LaunchLevel{"", "Medium"},
                                           LaunchLevel{"Ultra", "Medium"}),
                         [](const auto& info) {
                             return std::string(*info.param.saved ? info.param.saved : "Unset");
                         });

}  // namespace
}  // namespace bl::test
