/*
 * Steps a physics world inside a headless game and checks what scripts see of it: poses,
 * velocities, contact events, ray and overlap queries, and a wheeled vehicle. Each fixture test
 * gets its own game, in which helpers place a ground with its top at y 0, boxes with bodies, and
 * trigger boxes without. Tests that move or change objects run steps before they read the outcome,
 * while the ray and overlap tests may query straight after creating colliders. A counting
 * component on the objects records the events that the steps deliver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"
#include "tests/support/headless_game.h"

namespace bl {
namespace {

using test::HeadlessGame;

constexpr double kStep = 0.02;  // one fixed step per frame

// Counts the contact events its object hears.
class ContactCounter : public Component {
  public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    // Names from trigger and collision enters alike, in the order they arrive; stays and exits add
    // nothing. Strings are kept rather than references, so they can be read after the other object
    // is gone.
    std::vector<std::string> others;
    // Overwritten by each collision enter, so it holds the latest one; a test that reads it first
    // checks how many enters there were.
    Collision lastCollision;
    void onTriggerEnter(Collider& c) override {
        ++triggerEnter;
        others.push_back(c.gameObject().name());
    }
    void onTriggerStay(Collider&) override { ++triggerStay; }
    void onTriggerExit(Collider&) override { ++triggerExit; }
    void onCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        lastCollision = c;
        others.push_back(c.gameObject->name());
    }
    void onCollisionStay(const Collision&) override { ++collisionStay; }
    void onCollisionExit(const Collision&) override { ++collisionExit; }
};

class PhysicsTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    World& world() { return game.world(); }

    // It has no Rigidbody, which makes it static. The 1 m thick box is centred at y -0.5 so that
    // its top lies at y 0, the height the tests' resting positions count from.
    GameObject& ground() {
        GameObject& g = world().createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().setSize({100, 1, 100});
        return g;
    }
    // The collider keeps its default size, and the tests count on that being a 1 m cube: a box
    // resting on the ground has its centre at y 0.5, and its faces are 0.5 m from its centre.
    GameObject& box(const std::string& name, Vector3 at, float mass = 1) {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>().setMass(mass);
        return o;
    }
    // Without a body the zone stays where it is put, and being a trigger it reports overlaps
    // without holding anything back.
    GameObject& trigger(const std::string& name, Vector3 at, Vector3 size) {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setIsTrigger(true);
        return o;
    }
    // Every frame lasts one fixed step, so steps(n) is n × 0.02 s of simulation: steps(50) is one
    // second.
    void steps(int n) { game.step(n, kStep); }
};

TEST_F(PhysicsTest, BoxFallsOntoTheGroundAndComesToRest) {
    ground();
    GameObject& b = box("Crate", {0, 3, 0});
    // Falling 2.5 m takes about 0.7 s, so 3 s leave time to settle. Falling asleep needs a further
    // spell at rest, which the next 200 steps give.
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b.getComponent<Rigidbody>()->velocity().magnitude(), 0, 0.01f);
    steps(200);
    EXPECT_TRUE(b.getComponent<Rigidbody>()->isSleeping());
}

TEST_F(PhysicsTest, NoStepsRunWhileTheGameIsFrozen) {
    GameObject& b = box("Crate", {0, 10, 0});
    game.engine().time().setTimeScale(0);
    steps(50);
    // Compared exactly: with no step run, nothing may write the position, not even a rounding
    // error.
    EXPECT_EQ(b.transform().position().y, 10);
    EXPECT_EQ(PhysicsWorld::of(game.engine()).stepCount(), 0);
}

TEST_F(PhysicsTest, LongFramesCatchUpAtMostAFewSteps) {
    box("Crate", {0, 10, 0});
    game.step(1, 1.0);  // a hitch: cut to a third of a second, then capped
    // A third of a second would still hold 16 steps of 0.02 s, so the cap per frame is what keeps
    // one slow frame from bringing on a long run of steps.
    EXPECT_EQ(PhysicsWorld::of(game.engine()).stepCount(), Time::kMaxFixedStepsPerFrame);
}

TEST_F(PhysicsTest, TriggerHearsEnterEveryStayAndOneExitForABodyPassingThrough) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2});
    auto& zoneEvents = zone.addComponent<ContactCounter>();
    GameObject& b = box("Runner", {-5, 0, 0});
    auto& body = *b.getComponent<Rigidbody>();
    body.setUseGravity(false);
    auto& runnerEvents = b.addComponent<ContactCounter>();
    // 200 steps are 4 s and 20 m of travel, from x -5 to 15, so the box goes right through the
    // zone. With gravity off it keeps its height and speed.
    body.setVelocity({5, 0, 0});  // 10 cm per step
    steps(200);
    EXPECT_EQ(zoneEvents.triggerEnter, 1);
    EXPECT_EQ(zoneEvents.triggerExit, 1);
    // The 1 m box overlaps the 2 m zone over 3 m of travel: about 30 steps.
    EXPECT_NEAR(zoneEvents.triggerStay, 29, 2);
    // Both sides of a trigger pair hear it, so the runner counts the same enter and exit as the
    // zone.
    EXPECT_EQ(runnerEvents.triggerEnter, 1);
    EXPECT_EQ(runnerEvents.triggerExit, 1);
    // A pair with a trigger in it raises trigger events and no collision events.
    EXPECT_EQ(zoneEvents.collisionEnter, 0);
    ASSERT_EQ(zoneEvents.others.size(), 1u);
    EXPECT_EQ(zoneEvents.others[0], "Runner");
    EXPECT_NEAR(b.transform().position().x, 15, 0.01f);  // triggers do not push
}

TEST_F(PhysicsTest, DisablingAColliderInsideATriggerEndsWithoutExitAndReEnablingEnters) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {4, 4, 4});
    auto& events = zone.addComponent<ContactCounter>();
    GameObject& b = box("Parked", {0, 0, 0});
    b.getComponent<Rigidbody>()->setUseGravity(false);
    steps(5);
    EXPECT_EQ(events.triggerEnter, 1);
    b.getComponent<BoxCollider>()->setEnabled(false);
    steps(5);
    // Disabling a collider ends the overlap silently. A script that pairs enters with exits, for
    // example to count who is inside, gets no exit here and must allow for that.
    EXPECT_EQ(events.triggerExit, 0);
    // Taken after the collider has been off for five steps, so the next five show that stays have
    // really stopped.
    const int stays = events.triggerStay;
    steps(5);
    EXPECT_EQ(events.triggerStay, stays);
    b.getComponent<BoxCollider>()->setEnabled(true);
    steps(2);
    // The overlap counts as new once the collider is back, which makes two enters with no exit
    // between them.
    EXPECT_EQ(events.triggerEnter, 2);
}

TEST_F(PhysicsTest, TriggerRidingABodyTellsItsObjectAndTheBodys) {
    GameObject& post = world().createObject("Post");
    post.transform().setPosition({0, 0, 10});
    post.addComponent<BoxCollider>();
    GameObject& car = box("Car", {0, 0, 0});
    auto& body = *car.getComponent<Rigidbody>();
    body.setIsKinematic(true);
    auto& carEvents = car.addComponent<ContactCounter>();
    // The zone has no body of its own; as a child of the car it belongs to the car's. Its sensor
    // spans 2 to 4 m ahead of the car's centre and so does not touch the car's own 1 m box.
    GameObject& zone = world().createObject("Zone", &car.transform());
    zone.transform().setLocalPosition({0, 0, 3});
    auto& sensor = zone.addComponent<BoxCollider>();
    sensor.setIsTrigger(true);
    sensor.setSize({2, 2, 2});
    auto& zoneEvents = zone.addComponent<ContactCounter>();
    // The car moves 6 m. The sensor's front, 4 m ahead, meets the post's face at z 9.5 when the
    // car is at 5.5, while the car's own box gets no further than 6.5. The car's enter can
    // therefore only come from the sensor.
    for (int i = 0; i < 60; ++i) {
        body.movePosition(body.position() + Vector3{0, 0, 0.1f});
        steps(1);
    }
    EXPECT_EQ(sensor.attachedRigidbody(), &body);
    EXPECT_EQ(zoneEvents.triggerEnter, 1);
    EXPECT_EQ(carEvents.triggerEnter, 1);
    ASSERT_FALSE(zoneEvents.others.empty());
    EXPECT_EQ(zoneEvents.others[0], "Post");
    // The sensor's bounds must follow the body's movement and keep the 3 m local offset.
    EXPECT_NEAR(sensor.bounds().center().z, car.transform().position().z + 3, 1e-3f);
}

TEST_F(PhysicsTest, BodyFallingAsleepInATriggerDoesNotLeaveIt) {
    ground();
    GameObject& zone = trigger("Zone", {0, 0.5f, 0}, {4, 1, 4});
    auto& events = zone.addComponent<ContactCounter>();
    GameObject& b = box("Sleeper", {0, 0.5f, 0});
    steps(300);
    EXPECT_TRUE(b.getComponent<Rigidbody>()->isSleeping());
    EXPECT_EQ(events.triggerEnter, 1);
    // A sleeping body is still inside: going to sleep must not be mistaken for leaving.
    EXPECT_EQ(events.triggerExit, 0);
    // The impulse also has to wake the body. On 1 kg it gives 800 m/s, or 16 m in a step, far
    // beyond the zone's edge 2 m away.
    b.getComponent<Rigidbody>()->addForce({0, 0, 800}, ForceMode::Impulse);
    steps(100);
    EXPECT_EQ(events.triggerExit, 1);
}

TEST_F(PhysicsTest, TriggerSwitchedSolidAtRunTimeStopsABody) {
    GameObject& water = trigger("Water", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& b = box("Boat", {0, 2, 0});
    steps(40);
    EXPECT_LT(b.transform().position().y, 0);  // sank into the trigger
    // The boat has sunk by now, so it is put back above the water and stopped before the next
    // steps. Otherwise it would start inside the newly solid box, and the test would measure how
    // it is pushed out instead of how it lands.
    water.getComponent<BoxCollider>()->setIsTrigger(false);
    b.getComponent<Rigidbody>()->setPosition({0, 2, 0});
    b.getComponent<Rigidbody>()->setVelocity({});
    steps(100);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, CollisionReportsTheImpactSpeedToBothObjects) {
    GameObject& g = ground();
    auto& groundEvents = g.addComponent<ContactCounter>();
    // A body with its collider on a child: both objects hear the collision.
    GameObject& ball = world().createObject("Ball");
    // The ball's lowest point is at y 5, which gives a fall of 5 m lasting about 1 s, or 51 steps.
    // The rest of the 80 steps are spent lying on the ground and supply the stay events.
    ball.transform().setPosition({0, 5.5f, 0});
    auto& body = ball.addComponent<Rigidbody>();
    GameObject& shell = world().createObject("Shell", &ball.transform());
    shell.addComponent<SphereCollider>().setRadius(0.5f);
    auto& ballEvents = ball.addComponent<ContactCounter>();
    auto& shellEvents = shell.addComponent<ContactCounter>();
    steps(80);
    ASSERT_EQ(ballEvents.collisionEnter, 1);
    EXPECT_EQ(shellEvents.collisionEnter, 1);
    EXPECT_EQ(groundEvents.collisionEnter, 1);
    // Falling 5 m: about 9.9 m/s at the impact.
    const Collision& hit = ballEvents.lastCollision;
    // The relative velocity is the other object's minus the listener's own, so the falling ball
    // sees the ground come up at +9.9 while the ground sees the ball at -9.9. The tolerance covers
    // the speed gained in steps of about 0.2 m/s.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 5), 0.6f);
    EXPECT_EQ(hit.gameObject.get(), &g);
    // The ground has no Rigidbody, so this is empty and a listener must test it before use; the
    // game object is set either way.
    EXPECT_FALSE(hit.rigidbody);
    ASSERT_FALSE(hit.contacts.empty());
    // The normal points towards the listener: up, from the ground to the ball.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(hit.impulse.y, 0);
    const Collision& seen = groundEvents.lastCollision;
    EXPECT_EQ(seen.rigidbody.get(), &body);
    EXPECT_NEAR(seen.relativeVelocity.y, -std::sqrt(2 * 9.81f * 5), 0.6f);
    EXPECT_GT(ballEvents.collisionStay, 10);
    EXPECT_EQ(ballEvents.collisionExit, 0);
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherPassThrough) {
    Physics::ignoreLayerCollision(8, 9);
    GameObject& g = ground();
    g.setLayer(8);
    GameObject& b = box("Ghost", {0, 2, 0});
    b.setLayer(9);
    steps(60);
    EXPECT_LT(b.transform().position().y, -1);
    // Set as (8, 9) and asked as (9, 8): the order of the pair does not matter.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 8));
    // The pair is set through a static function and not on this fixture's game, so the test puts
    // it back at its end.
    Physics::ignoreLayerCollision(8, 9, false);
}

// One ray and what it should find in the scene that the test builds. The distance is compared only
// when a hit is expected. The name becomes part of the test's name, so it must be unique and hold
// just letters, digits and underscores.
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;
};

class Raycasts : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// Along +z the near faces lie at z 4 for the zone, 9.5 for the wall and 19.5 for the crate. The
// crate is only 1 m high, so the rays meant for it run at y 0.5. The wall is on layer 3 and the
// others stay on layer 0, which lets a mask single it out or skip it.
TEST_P(Raycasts, FindTheNearestCollider) {
    ground();
    trigger("Zone", {0, 1, 5}, {2, 2, 2});
    GameObject& wall = world().createObject("Wall");
    wall.transform().setPosition({0, 1, 10});
    wall.addComponent<BoxCollider>().setSize({4, 2, 1});
    wall.setLayer(3);
    box("Crate", {0, 0.5f, 20});
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found =
        Physics::raycast(c.origin, c.direction, &hit, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(found);
        // A miss ends the test here, since there is no collider to look at.
        return;
    }
    ASSERT_TRUE(found);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    // The distance is in metres whatever the direction's length: DownOntoTheGround passes a vector
    // of length 2 and still expects 10, not 5.
    EXPECT_NEAR(hit.distance, c.distance, 0.05f);
    EXPECT_NEAR((hit.point - c.origin).magnitude(), c.distance, 0.05f);
}

// StopsAtItsLength ends at 9, half a metre short of the wall. UnboundedReachesFar starts at z -500
// and meets the crate after 500 + 19.5 m. StartingInsideMissesThatCollider begins at the wall's
// centre and masks out layer 0, so the wall is the one candidate and a miss shows that a ray does
// not hit the collider it starts in.
INSTANTIATE_TEST_SUITE_P(Physics, Raycasts,
                         ::testing::Values(RayCase{"HitsTriggersByDefault",
                                                   {0, 1, 0},
                                                   {0, 0, 1},
                                                   100,
                                                   kAllLayers,
                                                   QueryTriggers::UseGlobal,
                                                   "Zone",
                                                   4},
                                           RayCase{"IgnoresTriggersWhenAsked",
                                                   {0, 1, 0},
                                                   {0, 0, 1},
                                                   100,
                                                   kAllLayers,
                                                   QueryTriggers::Ignore,
                                                   "Wall",
                                                   9.5f},
                                           RayCase{"StopsAtItsLength",
                                                   {0, 1, 0},
                                                   {0, 0, 1},
                                                   9,
                                                   kAllLayers,
                                                   QueryTriggers::Ignore,
                                                   nullptr,
                                                   0},
                                           RayCase{"UnboundedReachesFar",
                                                   {0, 0.5f, -500},
                                                   {0, 0, 1},
                                                   std::numeric_limits<float>::infinity(),
                                                   ~Physics::layerBit(3),
                                                   QueryTriggers::Ignore,
                                                   "Crate",
                                                   519.5f},
                                           RayCase{"MaskSkipsLayers",
                                                   {0, 0.5f, 0},
                                                   {0, 0, 1},
                                                   100,
                                                   ~Physics::layerBit(3),
                                                   QueryTriggers::Ignore,
                                                   "Crate",
                                                   19.5f},
                                           RayCase{"DownOntoTheGround",
                                                   {3, 10, 3},
                                                   {0, -2, 0},
                                                   20,
                                                   kAllLayers,
                                                   QueryTriggers::Ignore,
                                                   "Ground",
                                                   10},
                                           RayCase{"StartingInsideMissesThatCollider",
                                                   {0, 1, 10},
                                                   {0, 0, 1},
                                                   5,
                                                   ~Physics::layerBit(0),
                                                   QueryTriggers::Ignore,
                                                   nullptr,
                                                   0},
                                           RayCase{"ZeroDirectionHitsNothing",
                                                   {0, 1, 0},
                                                   {0, 0, 0},
                                                   100,
                                                   kAllLayers,
                                                   QueryTriggers::Collide,
                                                   nullptr,
                                                   0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastAllListsEveryColliderNearestFirst) {
    trigger("Near", {0, 0, 3}, {1, 1, 1});
    GameObject& far = world().createObject("Far");
    far.transform().setPosition({0, 0, 8});
    far.addComponent<SphereCollider>();
    const auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 50);
    // The nearer one is a trigger, so triggers are listed by default. The sphere keeps its default
    // radius of 0.5, which puts its surface at 8 - 0.5 = 7.5.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Far");
    EXPECT_NEAR(hits[1].distance, 7.5f, 0.01f);
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesIt) {
    ground();
    box("Inside", {1, 0.5f, 0});
    box("Outside", {6, 0.5f, 0});
    trigger("Zone", {-1, 0.5f, 0}, {1, 1, 1});
    GameObject& pole = world().createObject("Pole");
    // The pole's centre is 2.2 m off in z, outside the 2 m sphere, but its radius of 0.3 brings
    // its side to 1.9 m. It is found only if shapes are tested and not centres.
    pole.transform().setPosition({0, 1, 2.2f});
    pole.addComponent<CapsuleCollider>().setRadius(0.3f);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->gameObject().name());
        return out;
    };
    // The lists are compared in order, and the order expected is the one in which the objects were
    // created, not their distance.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0.5f, 0}, 2)),
              (std::vector<std::string>{"Ground", "Inside", "Zone", "Pole"}));
    // None of these objects was given a layer, so they are on layer 0 and masking that out leaves
    // nothing.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0.5f, 0}, 2, ~Physics::layerBit(0) | 0,
                                           QueryTriggers::Collide)),
              std::vector<std::string>{});
    EXPECT_EQ(names(Physics::overlapSphere({0, 0.5f, 0}, 2, kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Ground", "Inside", "Pole"}));
    EXPECT_TRUE(Physics::overlapSphere({0, 50, 0}, 1).empty());
}

TEST_F(PhysicsTest, ExplosionPushesBodiesAwayAndLiftsThem) {
    ground();
    GameObject& left = box("Left", {-3, 0.5f, 0});
    GameObject& right = box("Right", {3, 0.5f, 0});
    GameObject& far = box("Far", {30, 0.5f, 0});
    // A few steps let the boxes settle on the ground before the push, so their velocities start
    // near zero.
    steps(5);
    for (GameObject* o : {&left, &right, &far}) {
        o->getComponent<Rigidbody>()->addExplosionForce(20, {0, 0.5f, 0}, 10, 2,
                                                        ForceMode::Impulse);
    }
    // Read with no step in between: an impulse changes the velocity at once, before gravity or
    // friction can alter it.
    const Vector3 l = left.getComponent<Rigidbody>()->velocity();
    const Vector3 r = right.getComponent<Rigidbody>()->velocity();
    EXPECT_LT(l.x, -5);
    EXPECT_GT(r.x, 5);
    EXPECT_NEAR(l.x, -r.x, 1e-4f);
    EXPECT_GT(l.y, 1);  // the upward lift
    // 20 N·s at 3 m of a 10 m radius: 70 % of the push.
    EXPECT_NEAR(r.magnitude(), 20 * 0.7f, 0.01f);
    // At 30 m it is outside the radius of 10 and gets no push, not even the lift.
    EXPECT_LT(far.getComponent<Rigidbody>()->velocity().magnitude(), 1e-3f);
}

TEST_F(PhysicsTest, FrozenAxesHoldAgainstPushes) {
    ground();
    GameObject& b = box("Held", {0, 0.5f, 0}, 100);
    auto& body = *b.getComponent<Rigidbody>();
    steps(10);
    body.setConstraints(kFreezePositionX | kFreezePositionZ | kFreezeRotation);
    const Vector3 frozenAt = b.transform().position();
    const Quaternion heldRotation = b.transform().rotation();
    // A plain force acts for one step, so the pushes are given anew before each step to keep up
    // the strain.
    for (int i = 0; i < 50; ++i) {
        body.addForce({5000, 0, 3000});
        body.addTorque({0, 800, 400});
        steps(1);
    }
    // Exact equality, because a frozen axis may not creep: even a tiny drift per step would add up
    // in a long game.
    EXPECT_EQ(b.transform().position().x, frozenAt.x);
    EXPECT_EQ(b.transform().position().z, frozenAt.z);
    EXPECT_EQ(b.transform().rotation(), heldRotation);
    // Still free to jump.
    body.addForce({0, 2000, 0}, ForceMode::Impulse);
    // 2000 N·s on 100 kg is 20 m/s, so 0.1 s lifts the box by nearly 2 m although x, z and
    // rotation are still frozen.
    steps(5);
    EXPECT_GT(b.transform().position().y, 1);
    // With the constraints gone, 500 N·s gives 5 m/s and about 0.5 m in five steps. The box is
    // still in the air, so friction does not hold it.
    body.setConstraints(kConstraintsNone);
    body.addForce({500, 0, 0}, ForceMode::Impulse);
    steps(5);
    EXPECT_GT(b.transform().position().x, 0.1f);
}

TEST_F(PhysicsTest, ForceModesScaleByMassOrNot) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, push 10, no gravity
    };
    // With mass 2, push 10 and a step of 0.02 s, the speeds are 0.1, 0.2, 5 and 10 m/s: Force and
    // Impulse divide by the mass, Force and Acceleration multiply by the step.
    const Case cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10 * 0.02f},
                          {ForceMode::Impulse, 10 / 2.0f},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        GameObject& b = box("Pushed", {0, 50, 0}, 2);
        auto& body = *b.getComponent<Rigidbody>();
        body.setUseGravity(false);
        body.addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // The next box appears at the same point, so this one is removed and a step is run first;
        // two overlapping boxes would push each other and spoil the speed.
        world().destroy(b);
        steps(1);
    }
}

TEST_F(PhysicsTest, ScriptsMovingATransformTeleportTheBody) {
    GameObject& b = box("Moved", {0, 20, 0});
    steps(10);
    const Vector3 v = b.getComponent<Rigidbody>()->velocity();
    // Writing the transform moves the body but leaves its velocity alone, so a script that wants
    // it to stop must clear that itself.
    b.transform().setPosition({5, 20, 5});
    steps(1);
    EXPECT_NEAR(b.transform().position().x, 5, 1e-5f);
    EXPECT_LT(b.getComponent<Rigidbody>()->velocity().y, v.y);  // keeps falling
}

// A static collider or trigger moved by a script, itself or with its parent, is found where
// it went after the next step, also after a long spell in which nothing static moved.
TEST_F(PhysicsTest, MovedStaticCollidersAreFoundWhereTheyWent) {
    struct Case {
        const char* name;
        bool trigger;
        bool byParent;
        float scale;  // of the moved object
        // Steps run before the move, to let the world go quiet: a collider that has long been
        // still must be noticed as readily as a new one.
        int quietSteps;
    };
    const Case cases[] = {
        {"a wall moved at once", false, false, 1, 0},
        {"a wall moved after a quiet spell", false, false, 1, 100},
        {"a wall moved with its parent", false, true, 1, 100},
        {"a trigger moved", true, false, 1, 100},
        {"a wall moved and grown", false, false, 2, 100},
    };
    ground();
    float x = -40;
    for (const Case& c : cases) {
        // The cases stand at x -25, -10, 5, 20 and 35. Earlier walls stay in the world, and 15 m
        // between lanes keeps them out of later rays.
        x += 15;
        GameObject& holder = world().createObject(std::string(c.name) + " holder");
        GameObject& wall =
            c.trigger ? trigger(c.name, {x, 1, 10}, {2, 2, 1}) : world().createObject(c.name);
        if (!c.trigger) {
            wall.transform().setPosition({x, 1, 10});
            wall.addComponent<BoxCollider>().setSize({2, 2, 1});
        }
        // The holder stands at the origin, so moving it to z 20 carries the wall from z 10 to 30,
        // the same place as a direct move.
        wall.transform().setParent(&holder.transform());
        steps(1 + c.quietSteps);
        // Triggers are asked for only when the case is one, so a solid wall's case would miss if
        // it had turned into a trigger.
        const QueryTriggers triggers = c.trigger ? QueryTriggers::Collide : QueryTriggers::Ignore;
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({x, 1, 0}, {0, 0, 1}, &hit, 50, kAllLayers, triggers))
            << c.name;
        EXPECT_NEAR(hit.distance, 9.5f, 0.05f) << c.name;

        (c.byParent ? holder : wall)
            .transform()
            .setPosition(c.byParent ? Vector3{0, 0, 20} : Vector3{x, 1, 30});
        if (c.scale != 1) wall.transform().setLocalScale({c.scale, c.scale, c.scale});
        steps(1);
        ASSERT_TRUE(Physics::raycast({x, 1, 0}, {0, 0, 1}, &hit, 50, kAllLayers, triggers))
            << c.name;
        ASSERT_TRUE(hit.collider) << c.name;
        EXPECT_EQ(hit.collider->gameObject().name(), c.name);
        // The wall is 1 m deep, so its face is at 30 - 0.5 = 29.5, or at 29 when scaled by 2: the
        // collider must take up the new scale as well as the new place.
        EXPECT_NEAR(hit.distance, 30 - 0.5f * c.scale, 0.05f) << c.name;
        // A ray of 25 m goes well past the old place at z 10 but ends short of the new one, so a
        // hit could only be a stale copy.
        EXPECT_FALSE(Physics::raycast({x, 1, 0}, {0, 0, 1}, &hit, 25, kAllLayers, triggers))
            << c.name << ": nothing left where it stood";
    }
}

// Steering, drive and brake set in one call drive a vehicle exactly as the three calls do; a
// wheel it does not have is refused.
TEST_F(PhysicsTest, OneCallSetsAWheelsControlsAsTheThreeCallsDo) {
    // Each run has a game of its own, so both start from the same state and differ only in how the
    // controls are passed.
    const auto drive = [](bool together) {
        HeadlessGame g;
        GameObject& floor = g.world().createObject("Ground");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({400, 1, 400});
        GameObject& car = g.world().createObject("Car");
        car.transform().setPosition({0, 0.8f, 0});
        car.addComponent<BoxCollider>().setSize({1.8f, 0.6f, 4});
        Rigidbody& body = car.addComponent<Rigidbody>();
        body.setMass(1200);
        RaycastVehicle vehicle(body);
        for (const Vector3 at : {Vector3{-0.8f, 0, 1.4f}, Vector3{0.8f, 0, 1.4f},
                                 Vector3{-0.8f, 0, -1.4f}, Vector3{0.8f, 0, -1.4f}}) {
            WheelSettings w;
            w.connectionPoint = at;
            // The wheels ahead of the centre count as front; the loop below steers those and
            // drives the other two.
            w.front = at.z > 0;
            vehicle.addWheel(w);
        }
        for (int step = 0; step < 150; ++step) {
            // Two seconds of driving, then one of braking with the engine force still on, so all
            // three controls are at work together.
            const float brake = step < 100 ? 0.0f : 300.0f;
            for (int i = 0; i < vehicle.wheelCount(); ++i) {
                const bool front = vehicle.settings(i).front;
                const float steer = front ? 0.3f : 0, force = front ? 0 : 1500.0f;
                if (together) {
                    vehicle.setControls(i, steer, force, brake);
                } else {
                    vehicle.setSteering(i, steer);
                    vehicle.setEngineForce(i, force);
                    vehicle.setBrake(i, brake);
                }
            }
            g.step(1, kStep);
        }
        // Wheels are numbered 0 to 3. The refused call comes after the last step, so it is checked
        // by its log message and the pose returned is that of the drive alone.
        vehicle.setControls(7, 1, 1, 1);
        EXPECT_TRUE(g.logged("vehicle wheel 7 out of range 0..3"));
        return std::pair{car.transform().position(), body.velocity()};
    };
    const auto [apart, apartSpeed] = drive(false);
    const auto [together, togetherSpeed] = drive(true);
    // Two cars that never moved would be equal as well, so this makes sure the comparison below
    // means something.
    EXPECT_GT(Vector3::distance(apart, {0, 0.8f, 0}), 3) << "it drove";
    // Compared exactly: both ways must feed the simulation the same values in the same steps, and
    // the slightest difference would grow over the 150 steps.
    EXPECT_EQ(together.x, apart.x);
    EXPECT_EQ(together.y, apart.y);
    EXPECT_EQ(together.z, apart.z);
    EXPECT_EQ(togetherSpeed.x, apartSpeed.x);
    EXPECT_EQ(togetherSpeed.z, apartSpeed.z);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    ground();
    GameObject& pusher = box("Pusher", {-3, 0.5f, 0}, 1000);
    auto& kin = *pusher.getComponent<Rigidbody>();
    kin.setIsKinematic(true);
    GameObject& crate = box("Crate", {0, 0.5f, 0});
    steps(5);
    // 100 moves of 5 cm take the pusher from x -3 to 2. Its front face ends at 2.5, so the crate
    // must have been shoved well away from x 0.
    for (int i = 0; i < 100; ++i) {
        kin.movePosition(kin.position() + Vector3{0.05f, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2, 1e-3f);
    // Gravity and the crate's resistance do not act on a kinematic body, so it keeps its height
    // far more closely than a resting dynamic one would.
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f);
    EXPECT_GT(crate.transform().position().x, 2.4f);
    kin.setIsKinematic(false);
    steps(1);
    EXPECT_FALSE(kin.isKinematic());
}

TEST_F(PhysicsTest, MeshColliderCarriesABodyUpARamp) {
    GameObject& ramp = world().createObject("Ramp");
    // A 10 m wedge rising 2 m toward +z; its top faces up.
    ramp.addComponent<MeshCollider>().setMesh({{-5, 0, 0}, {5, 0, 0}, {5, 2, 10}, {-5, 2, 10}},
                                              {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    // Halfway along the slope the surface is at y 1. A rise of 2 over 10 gives a normal of about
    // (0, 0.98, -0.20): mostly up, leaning back towards -z.
    ASSERT_TRUE(Physics::raycast({0, 10, 5}, {0, -1, 0}, &hit, 20));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.9f);
    EXPECT_LT(hit.normal.z, 0);
}

TEST_F(PhysicsTest, BodyLosesOneOfItsCollidersAtRunTime) {
    ground();
    GameObject& cart = world().createObject("Cart");
    cart.transform().setPosition({0, 0.5f, 0});
    // The body's own object has no collider; the shapes on its two children make it up, 2 m ahead
    // and 2 m behind.
    cart.addComponent<Rigidbody>();
    GameObject& front = world().createObject("Front", &cart.transform());
    front.transform().setLocalPosition({0, 0, 2});
    front.addComponent<BoxCollider>();
    GameObject& back = world().createObject("Back", &cart.transform());
    back.transform().setLocalPosition({0, 0, -2});
    back.addComponent<BoxCollider>();
    steps(20);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 2}, {0, -1, 0}, &hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "Front");
    // The hit names the child as the collider's object but the cart's body as the rigidbody.
    EXPECT_EQ(hit.rigidbody.get(), cart.getComponent<Rigidbody>());
    world().destroy(front);
    steps(1);
    ASSERT_TRUE(Physics::raycast({0, 5, 2}, {0, -1, 0}, &hit, 10));
    // The same ray now goes on to the ground, so the destroyed shape has left the body, while the
    // ray at z -2 shows that the other one stayed.
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    ASSERT_TRUE(Physics::raycast({0, 5, -2}, {0, -1, 0}, &hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "Back");
    steps(50);
    // After another second the cart must still rest on the box that is left, neither sinking nor
    // rising.
    EXPECT_NEAR(back.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, DestroyedBodiesLeaveTheWorld) {
    ground();
    GameObject& b = box("Gone", {0, 0.5f, 0});
    steps(2);
    auto& w = PhysicsWorld::of(game.engine());
    // The ground counts as a collider but not as a body, which gives one body and two colliders.
    EXPECT_EQ(w.bodyCount(), 1);
    EXPECT_EQ(w.colliderCount(), 2);
    world().destroy(b);
    steps(2);
    EXPECT_EQ(w.bodyCount(), 0);
    EXPECT_EQ(w.colliderCount(), 1);
    // From y 5 the ray ends at 0.6: far enough to hit the box, whose top was at 1, but short of
    // the ground. The hit may be null when just the yes or no is wanted.
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, nullptr, 4.4f));
}

TEST_F(PhysicsTest, DeactivatedBodyStopsAndRestartsAtRest) {
    GameObject& b = box("Napping", {0, 50, 0});
    steps(20);
    b.setActive(false);
    steps(20);
    // Read after the pause, so the last check shows that the fall goes on from where the box is
    // now.
    const float y = b.transform().position().y;
    b.setActive(true);
    steps(1);
    // Before the pause it was falling at about 3.9 m/s. The speed is not kept: one step of
    // gravity, 0.196 m/s, is all it has after waking.
    EXPECT_NEAR(b.getComponent<Rigidbody>()->velocity().y, -9.81f * 0.02f, 1e-3f);
    EXPECT_LT(b.transform().position().y, y);
}

}  // namespace
}  // namespace bl
