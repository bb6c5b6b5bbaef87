/*
 * Checks rotation arithmetic and the transform hierarchy: world poses worked out through parents,
 * changes of parent, and the version and watch counters that tell others a transform has moved. No
 * test steps a frame, so every result has to hold as soon as the setter returns.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "tests/support/headless_game.h"

namespace bl {
namespace {

// Compares plain numbers, so angles are not wrapped: 359.99 against 0 fails. Choose expected
// angles away from that edge.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternions, YawTurnsForwardToRightAndEulerAnglesRoundTrip) {
    expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // The wider tolerance covers the rounding of going to a quaternion and back. The yaw must
    // return as 200, not -160.
    expectNear(Quaternion::euler(30, 200, 10).eulerAngles(), {30, 200, 10}, 1e-2f);
    expectNear(Quaternion::lookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
}

TEST(Transforms, WorldPoseFollowsTheParentChain) {
    test::HeadlessGame game;
    auto& parent = game.world().createObject("p");
    auto& child = game.world().createObject("c", &parent.transform());
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(Quaternion::euler(0, 90, 0));
    // The parent's quarter turn sends the child's local (0, 0, 2) to (2, 0, 0), and 10 + 2 = 12.
    // Doubling the parent's scale doubles that offset, giving 14.
    expectNear(child.transform().position(), {12, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    expectNear(child.transform().position(), {14, 0, 0});
    child.transform().setPosition({10, 0, 0});
    expectNear(child.transform().localPosition(), {0, 0, 0});
}

TEST(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    test::HeadlessGame game;
    auto& a = game.world().createObject("a");
    a.transform().setPosition({5, 0, 0});
    auto& b = game.world().createObject("b");
    b.transform().setPosition({1, 1, 1});
    // The world pose is kept by default, so the local position becomes (1, 1, 1) - (5, 0, 0) =
    // (-4, 1, 1). Passing false below keeps those local numbers instead, and without a parent they
    // are the world position.
    b.transform().setParent(&a.transform());
    expectNear(b.transform().position(), {1, 1, 1});
    expectNear(b.transform().localPosition(), {-4, 1, 1});
    b.transform().setParent(nullptr, false);
    expectNear(b.transform().position(), {-4, 1, 1});
}

TEST(Transforms, CannotBecomeItsOwnDescendant) {
    test::HeadlessGame game;
    auto& a = game.world().createObject("a");
    auto& b = game.world().createObject("b", &a.transform());
    // Would close a loop in the parent chain; it is refused with a log line and the hierarchy
    // stays as it was.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(game.logged("cannot parent 'a' under its own descendant 'b'"));
}

TEST(Transforms, VersionMovesWhenAParentMoves) {
    test::HeadlessGame game;
    auto& a = game.world().createObject("a");
    auto& b = game.world().createObject("b", &a.transform());
    auto before = b.transform().version();
    a.transform().setPosition({1, 0, 0});
    EXPECT_NE(b.transform().version(), before);
}

// A watched transform's changes are counted in its world, its own and its parents' alike,
// while it is watched at least once; nothing else is.
TEST(Transforms, WatchedMovesCountOnlyWatchedTransforms) {
    test::HeadlessGame game;
    World& w = game.world();
    auto& parent = w.createObject("parent");
    auto& child = w.createObject("child", &parent.transform());
    auto& other = w.createObject("other");
    // Later checks are relative to this count, so moves made during setup do not matter.
    const std::uint64_t start = w.watchedMoves();
    other.transform().setPosition({1, 0, 0});
    parent.transform().setPosition({1, 0, 0});
    EXPECT_EQ(w.watchedMoves(), start) << "nothing watched";

    child.transform().watch(true);
    const auto version = child.transform().version();
    parent.transform().setPosition({0, 1, 0});
    EXPECT_EQ(w.watchedMoves(), start + 1) << "moved by its parent";
    child.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(w.watchedMoves(), start + 2) << "scaled";
    other.transform().setPosition({2, 0, 0});
    EXPECT_EQ(w.watchedMoves(), start + 2) << "another object";
    EXPECT_EQ(child.transform().version(), version + 2) << "watching changes no version";

    // Two watchers: one letting go leaves it watched.
    child.transform().watch(true);
    // Watches are counted, not a flag: two on and one off still leaves one, and the next move
    // counts.
    child.transform().watch(false);
    child.transform().setPosition({3, 0, 0});
    EXPECT_EQ(w.watchedMoves(), start + 3);
    child.transform().watch(false);
    parent.transform().setPosition({0, 2, 0});
    EXPECT_EQ(w.watchedMoves(), start + 3) << "no longer watched";
    // An unmatched let-go is harmless: the next watch counts again.
    child.transform().watch(false);
    // If the spare let-go had taken the count below zero, this watch would only bring it back to
    // zero and the change of parent would go uncounted.
    child.transform().watch(true);
    child.transform().setParent(nullptr);
    EXPECT_EQ(w.watchedMoves(), start + 4) << "re-parented";
}

}  // namespace
}  // namespace bl
