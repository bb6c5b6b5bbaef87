/*
 * Checks how the objects of a world turn into draws: which parts a model expands to, how static
 * boxes merge into chunks and in what order, what the camera, the layer distances and the sun's
 * map leave out, and which graphics level applies. The drawing tests place renderers in a
 * HeadlessGame's world with renderer() and read the result from RenderQueue or StaticBatch.
 * viewOf() turns a camera into the FrameView these take, and withShadows() adds the sun's map to
 * such a view, so it comes second. The level tests at the end compare the settings
 * SceneRenderer::settingsFor() hands out rather than draws.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "app/render/frame_view.h"
#include "app/render/model_library.h"
#include "app/render/motion_tracker.h"
#include "app/render/render_queue.h"
#include "app/render/scene_renderer.h"
#include "app/render/shadow_map.h"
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

// Places an object with one renderer in the game's world. The world keeps the object, so the
// returned reference is good only as long as `game` lives. An empty model name leaves the renderer
// drawing its plain shape.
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
    // The box starts inside out, so the first corner replaces both ends. If nothing is drawn it
    // stays that way, and hi minus lo comes out hugely negative, which fails the size checks of
    // the callers.
    Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    // Each part arrives as a matrix that places a unit cube around the origin. Its eight corners
    // at plus and minus 0.5 are enough to bound it, however the matrix turns or stretches it.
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

// Looks the model up by name, then stretches it to 2 x 3 x 4 and measures what is drawn. The three
// sizes differ so that a model with swapped axes fails, and the object stands at height 1 so that
// the last check can tell the object's centre from the world's origin.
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

// The model names double as test names, so each has to be unique and made of letters, digits or
// underscores. A new model gets these checks once its name is listed here.
INSTANTIATE_TEST_SUITE_P(Names, EveryModel,
                         ::testing::Values(models::car, models::policeCar, models::taxi,
                                           models::bus, models::truck, models::tank,
                                           models::motorbike, models::helicopter, models::plane,
                                           models::boat, models::person, models::policeOfficer,
                                           models::dog, models::tree, models::streetLamp,
                                           models::trafficCone, models::barrier, models::ramp,
                                           models::spikeStrip, models::speedCamera),
                         [](const auto& info) { return std::string(info.param); });

// A size of one on each axis means the model's own measures, not a one metre box: the car comes
// out about 2.0 m wide and 4.4 m long.
TEST(Models, KeepTheirOwnSizeAtTheDefaultSize) {
    HeadlessGame game;
    MeshRenderer& r = renderer(game, "Car", {}, Vector3::one(), models::car);
    auto [lo, hi] = drawnBox(r);
    EXPECT_NEAR(hi.z - lo.z, 4.4f, 0.2f) << "a car is about 4.4 m long";
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 0.2f);
}

// Expanding twice stands for two frames. Each pass has to draw one cylinder, which makes 2 in all,
// while the log line about the missing model appears once and does not repeat with each frame.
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
        // Only the distance differs between the two calls; the second motion value stays at 5, so
        // a change in the result can come only from the travel.
        RenderQueue::expand(r, {travelled, 5}, 0,
                            [&](app::MeshKey, const Matrix4& m, const app::SurfaceLook& s) {
                                // The spokes are picked out by the red value of their colour.
                                // Changing the chrome colour of the car model means changing this
                                // number as well.
                                if (s.color[0] == 215) spokes.push_back(m);  // chrome
                            });
        // Follows the middle of the spoke's upper face, a point away from the spoke's centre, so
        // turning the wheel moves it. at() throws when no part matched, which fails the test
        // instead of reading past an empty list.
        return spokes.at(0).transformPoint({0, 0.5f, 0});
    };
    EXPECT_NE(wheelSpoke(0), wheelSpoke(0.3f));
}

TEST(MotionTracker, MeasuresTravelAlongTheHeadingAndIgnoresJumps) {
    HeadlessGame game;
    MeshRenderer& r = renderer(game, "Walker", {}, Vector3::one(), models::person);
    app::MotionTracker motion;
    // The first update only gives the tracker a position to measure from, so the step to z = 1
    // that follows counts as 1 m.
    motion.update(r, 0.1f);
    r.transform().setPosition({0, 0, 1});
    EXPECT_NEAR(motion.update(r, 0.1f).travelled, 1, 1e-5);
    r.transform().setPosition({0, 0, 0.5f});
    EXPECT_NEAR(motion.update(r, 0.1f).travelled, 0.5f, 1e-5) << "backwards counts back";
    // A step of 79.5 m within 0.1 s is taken as a jump: the total stays at 0.5, and the wheels or
    // legs it drives do not spin.
    r.transform().setPosition({0, 0, 80});
    EXPECT_NEAR(motion.update(r, 0.1f).travelled, 0.5f, 1e-5) << "a teleport is no stride";
    // The first call closes the frame in which the walker was updated, the second a frame in which
    // it was not. Only after that second one is the walker dropped, so one endFrame() here would
    // not empty the tracker.
    motion.endFrame();
    motion.endFrame();
    EXPECT_EQ(motion.tracked(), 0u) << "renderers not seen in a frame are forgotten";
}

// Six renderers end up as five chunks: A and B share a square and a layer, Far stands in another
// square, Layer8 is in the same square on another layer, and the dome and the ground are too wide
// for a square and get chunks of their own.
TEST(StaticBatch, MergesIntoWorldSpaceChunksBySquareAndLayer) {
    HeadlessGame game;
    MeshRenderer& a = renderer(game, "A", {10, 1, 10}, {2, 2, 2});
    MeshRenderer& b = renderer(game, "B", {20, 1, 10}, {2, 2, 2});
    MeshRenderer& far = renderer(game, "Far", {500, 1, 10}, {2, 2, 2});
    MeshRenderer& other = renderer(game, "Layer8", {12, 1, 12}, {2, 2, 2});
    other.gameObject().setLayer(8);
    MeshRenderer& dome = renderer(game, "Dome", {0, 0, 0}, {300, 300, 300});
    dome.shape = Shape::Sphere;
    MeshRenderer& ground = renderer(game, "Ground", {0, -0.05f, 0}, {1000, 0.1f, 1000});
    std::vector<app::BatchChunk> chunks =
        app::StaticBatch::merge({&a, &b, &far, &other, &dome, &ground});
    ASSERT_EQ(chunks.size(), 5u);
    int large = 0;
    for (const app::BatchChunk& c : chunks) {
        EXPECT_EQ(c.indices.size() % 3, 0u);
        EXPECT_EQ(c.flat, !c.castsShadows) << "only the ground is flat, and casts nothing";
        // The large chunks are counted and left out of the checks below, since the ground casts no
        // shadow and the dome would not match the two-box figures.
        if (c.large) {
            ++large;
            continue;
        }
        EXPECT_TRUE(c.castsShadows);
        if (c.layer == 0 && c.cellX == 0) {
            // A box takes 4 vertices for each of its 6 faces, 24 in all, so two make 48. The boxes
            // are 2 m wide around x = 10 and x = 20, so in world space the chunk runs from 9 to
            // 21.
            EXPECT_EQ(c.vertices.size(), 48u) << "two boxes in one square";
            EXPECT_NEAR(c.min.x, 9, 1e-4);
            EXPECT_NEAR(c.max.x, 21, 1e-4);
        }
    }
    EXPECT_EQ(large, 2) << "the ground and a sphere wider than a square";
}

// Within a chunk the highest things come first, so what lies under them is hidden when its
// turn comes: a pavement and a mark before the road, the road before the ground.
TEST(StaticBatch, DrawsTheHighestFirstWithinAChunk) {
    HeadlessGame game;
    // The tops are centre plus half the height: ground 0, road 0.04, pavement 0.16, mark 0.05.
    // They are handed over in another order than the expected one, so the order found in the chunk
    // has to come from the merge.
    MeshRenderer& ground = renderer(game, "Ground", {10, -0.05f, 10}, {20, 0.1f, 20});
    MeshRenderer& road = renderer(game, "Road", {10, 0.02f, 10}, {6, 0.04f, 20});
    MeshRenderer& pavement = renderer(game, "Pavement", {16, 0.08f, 10}, {4, 0.16f, 20});
    MeshRenderer& mark = renderer(game, "Mark", {10, 0.045f, 10}, {0.3f, 0.01f, 4});
    std::vector<app::BatchChunk> chunks =
        app::StaticBatch::merge({&ground, &road, &pavement, &mark});
    ASSERT_EQ(chunks.size(), 1u);
    const app::BatchChunk& chunk = chunks[0];
    // The top of each box in the order the chunk draws them, 12 triangles a box.
    std::vector<float> tops;
    // Each step of 36 indices covers one box, 12 triangles of 3. This works only while a box's
    // triangles stay together in the index list.
    for (std::size_t t = 0; t < chunk.indices.size(); t += 36) {
        float top = -FLT_MAX;
        for (std::size_t k = t; k < t + 36; ++k)
            top = std::max(top, chunk.vertices[chunk.indices[k]].position.y);
        tops.push_back(top);
    }
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_NEAR(tops[0], 0.16f, 1e-4);
    EXPECT_NEAR(tops[1], 0.05f, 1e-4);
    EXPECT_NEAR(tops[2], 0.04f, 1e-4);
    EXPECT_NEAR(tops[3], 0.0f, 1e-4);
}

// The view of a camera at the origin looking along +z, as the renderer makes it.
app::FrameView viewOf(const Camera& camera) {
    app::FrameView v;
    v.eye = camera.transform().position();
    // The view matrix applies first and the projection second. The frustum is read from this
    // product, so it has to be computed before the next line.
    v.viewProjection = camera.projectionMatrix(16.0f / 9) * camera.viewMatrix();
    v.frustum = app::Frustum::fromMatrix(v.viewProjection);
    v.farClip = camera.farClip;
    for (std::size_t i = 0; i < 32; ++i) {
        float d = camera.layerCullDistances[i];
        // A layer distance of 0 means none is set, and the far clip counts. A set distance can
        // shorten the reach but not extend it: with a far clip of 500, a distance of 100 gives
        // 100, and 800 would give 500.
        v.cullDistance[i] = d > 0 ? std::min(d, camera.farClip) : camera.farClip;
    }
    return v;
}

// Gives each test a camera that sees 500 m, except on layer 8, where it sees 100 m. The camera
// belongs to the game's world, so the pointer lives as long as `game`.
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

// At 90 m the first box is within layer 8's 100 m, while at 120 m the second is past it. The
// default layer reaches the far clip of 500, so its box at 120 m stays and the one at 520 m goes.
// That leaves two drawn and two culled.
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

// drawOrder() gives no value for a chunk that is not drawn, and otherwise a number where lower
// means earlier. The test changes one chunk step by step, so each check builds on the flags and
// bounds set before it.
TEST_F(LayerDistances, DropStaticChunksOfTheirLayerBeyondThem) {
    app::FrameView view = viewOf(*camera);
    app::BatchChunk chunk;
    chunk.layer = 8;
    chunk.min = {-5, 0, 110};
    chunk.max = {5, 10, 130};
    EXPECT_FALSE(app::StaticBatch::drawOrder(chunk, view, false).has_value());
    chunk.layer = 0;
    ASSERT_TRUE(app::StaticBatch::drawOrder(chunk, view, false).has_value());
    // The eye at the origin lies within the chunk's x and y range, so the nearest point is
    // straight ahead at z = 110.
    EXPECT_NEAR(*app::StaticBatch::drawOrder(chunk, view, false), 110, 1e-3)
        << "by its nearest point";
    chunk.flat = true;
    chunk.min = {-5, 0, 20};
    chunk.max = {5, 0.2f, 30};
    const float flatNear = *app::StaticBatch::drawOrder(chunk, view, false);
    EXPECT_GT(flatNear, 110) << "flat chunks after the standing ones, even nearer";
    chunk.min = {-5, 0, 40};
    chunk.max = {5, 0.2f, 50};
    EXPECT_GT(*app::StaticBatch::drawOrder(chunk, view, false), flatNear) << "nearest first";
    const float flatFar = *app::StaticBatch::drawOrder(chunk, view, false);
    // One metre has to survive whatever is added to put flat and large chunks later. A float
    // cannot hold each whole number above 16,777,216, so far bigger offsets would swallow the
    // difference.
    chunk.min.z = 39;
    EXPECT_LT(*app::StaticBatch::drawOrder(chunk, view, false), flatFar) << "a metre nearer";
    chunk.large = true;
    const float large = *app::StaticBatch::drawOrder(chunk, view, false);
    EXPECT_GT(large, flatNear + 1e6f) << "large chunks go last";
    // Moving the near side from 39 to 40 also makes the chunk a metre shorter. The distance still
    // has to decide, so such a small change in extent must not outweigh it.
    chunk.min.z = 40;
    EXPECT_GT(*app::StaticBatch::drawOrder(chunk, view, false), large)
        << "among large ones about as wide, a metre further is later";
    // The width grows from 10 to 55 m while the nearest point stays at 40 m, so the rise in the
    // order comes from the width alone.
    chunk.min.x = -50;
    EXPECT_GT(*app::StaticBatch::drawOrder(chunk, view, false), large + 1000)
        << "a wider one after, however near";
    chunk.min = {-5, 0, -30};
    chunk.max = {5, 10, -20};
    EXPECT_FALSE(app::StaticBatch::drawOrder(chunk, view, false).has_value()) << "behind";
}

// The sun's map as the renderer fits it over a camera at the origin looking along +z,
// `distance` metres of shadows in front of it.
app::FrameView withShadows(app::FrameView v, float distance) {
    // The map is fitted from the view itself, so the heading and the sun's direction are set
    // before fit(), and the shadow frustum is taken from the finished matrix. The view is passed
    // by value, which leaves the caller's own copy without shadows.
    v.forward = Vector3::forward();
    v.sunDirection = Vector3{0.3f, 0.8f, -0.4f}.normalized();
    v.shadows = true;
    v.shadowMatrix = app::ShadowMap::fit(v, distance, 1024);
    v.shadowFrustum = app::Frustum::fromMatrix(v.shadowMatrix);
    return v;
}

// Only what lies in the sun's map pays for a shadow lookup.
TEST(ShadowReach, IsTheMapsPartOfTheWorld) {
    HeadlessGame game;
    Camera& camera = game.world().createObject("Eye").addComponent<Camera>();
    camera.farClip = 700;
    const app::FrameView view = withShadows(viewOf(camera), 45);
    struct Case {
        const char* name;
        Vector3 min, max;
        bool reached;
    };
    // The last case is worked out from the sun's direction in withShadows(), whose length before
    // normalizing is about 0.943. Going 80 m along it from (0, 0, 18) gives about (25, 68, -16),
    // the centre of that box. A change of the sun's direction or the shadow distance means working
    // it out again.
    const Case cases[] = {
        {"the ground just ahead", {-5, -0.1f, 5}, {5, 0, 15}, true},
        {"a building at the edge", {20, 0, 30}, {40, 30, 50}, true},
        {"a street 150 m ahead", {-7, 0, 150}, {7, 0.1f, 200}, false},
        {"a tower 150 m ahead", {-10, 0, 150}, {10, 60, 170}, false},
        {"a block 100 m aside", {100, 0, 0}, {140, 20, 40}, false},
        {"far behind", {-5, 0, -200}, {5, 10, -150}, false},
        // 80 m up the sun's ray from the map's middle (18 m ahead): a roof that shades it.
        {"high up toward the sun", {20, 63, -21}, {30, 73, -11}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.inShadowReach(c.min, c.max), c.reached) << c.name;
    }
    // The copy keeps its fitted matrix and frustum, so only the flag can turn the answer to false.
    app::FrameView off = view;
    off.shadows = false;
    EXPECT_FALSE(off.inShadowReach({-5, -0.1f, 5}, {5, 0, 15})) << "no shadows, no reach";
}

// Moving things beyond the map's reach are drawn without the shadow lookup; without shadows
// every opaque thing is drawn plainly in one list.
TEST(ShadowReach, SplitsMovingThingsByIt) {
    HeadlessGame game;
    Camera& camera = game.world().createObject("Eye").addComponent<Camera>();
    // The far clip lies beyond the things at 250 and 300 m, so they are still drawn and only the
    // shadow reach tells them from the near box.
    camera.farClip = 700;
    renderer(game, "Near", {0, 0.75f, 12}, {2, 1.5f, 4});
    renderer(game, "Far", {0, 0.75f, 250}, {2, 1.5f, 4});
    renderer(game, "FarCar", {3, 0, 300}, Vector3::one(), models::car);
    app::RenderQueue queue;
    app::MotionTracker motion;
    queue.collect(game.world(), withShadows(viewOf(camera), 45), motion, 0);
    EXPECT_EQ(queue.opaque.instanceCount(), 1u);
    EXPECT_GT(queue.unshadowed.instanceCount(), 1u) << "the far box and the car's parts";
    EXPECT_EQ(queue.casters.instanceCount(), 1u);
    // The same queue is filled again from a view without shadows. That the unshadowed list is then
    // empty also shows that collect() starts its lists afresh.
    queue.collect(game.world(), viewOf(camera), motion, 0);
    EXPECT_EQ(queue.unshadowed.instanceCount(), 0u);
    EXPECT_GT(queue.opaque.instanceCount(), 2u);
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
    // The centre is a metre behind the eye, but a radius of 1.5 carries the sphere to z = 0.5.
    // Testing centres alone would drop it.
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

// Each case saves "High" first, so a renderer that read the store would draw the Low and Medium
// cases wrongly. Nothing pushed and a refused name both leave the level at Medium, and only the
// refusal is logged.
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

// Names are matched by exact case, so "low" is refused where "Low" is taken. The empty case counts
// as accepted because nothing is refused.
INSTANTIATE_TEST_SUITE_P(Cases, GraphicsLevels,
                         ::testing::Values(Level{"Low", true, "Low", false, false},
                                           Level{"Medium", true, "Medium", true, false},
                                           Level{"High", true, "High", true, true},
                                           Level{"", true, "Medium", true, false},
                                           Level{"Ultra", false, "Medium", true, false},
                                           Level{"low", false, "Medium", true, false}),
                         [](const auto& info) {
                             // A test name must not be empty, so the case that pushes nothing is
                             // called None.
                             std::string name = *info.param.pushed ? info.param.pushed : "None";
                             return name + (info.param.accepted ? "" : "Refused");
                         });

// The refusal comes after an accepted "High", which shows that the level in force is kept and not
// set back to Medium.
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
            // The level is saved while the session is being set up, before it is read at launch.
            // For the empty case the key stays absent, which is not the same as saving an empty
            // text.
            if (*c.saved) s.engine().store().setString(Keys::QualityLevel, c.saved);
        });
    EXPECT_EQ(session->engine().quality().levelName(), c.drawnAt);
    app::SceneRenderer renderer;
    // Turning one side into a std::string compares the letters; two plain char pointers would
    // compare addresses. Low is the one level here without shadows.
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
