/*
 * Checks which changes to a running game move the state hash and which must leave it alone. Each
 * row of the table becomes its own test, which opens a fresh fixture session, sets a known start
 * state, hashes it, applies the row's change and hashes again. The rows lean on that start state,
 * so editing it can alter what they prove.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/script/state_hash.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/app/script_fixture.h"

namespace bl::app {
namespace {

struct Change {
    const char* name;
    std::function<void(Engine&)> apply;
    bool moves;  // whether the hash must change
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Change; without it a failing row prints as raw bytes.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

GameObject& object(Engine& e, const char* path) {
    GameObject* o = e.world().findIncludingInactive(path);
    if (!o) throw std::runtime_error(std::string("no ") + path);
    return *o;
}

class StateHashes : public ::testing::TestWithParam<Change> {};

TEST_P(StateHashes, MoveOnRealChangesOnly) {
    auto session = test::fixtureSession();
    Engine& e = session->engine();
    // SavedType writes this 5 as a float and SameValueWrittenAgain writes it once more, so another
    // number here would spoil both rows.
    e.store().setInt("coins", 5);
    object(e, "Mover").transform().setPosition({0.2f, 0, 0});
    std::uint64_t before = StateHash::of(e);
    // A hash that varied between calls would let the rows marked as moving pass for nothing.
    EXPECT_EQ(StateHash::of(e), before) << "the same state hashes the same";
    GetParam().apply(e);
    EXPECT_EQ(StateHash::of(e) != before, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateHashes,
    ::testing::Values(
        Change{"SavedValue", [](Engine& e) { e.store().setInt("coins", 6); }, true},
        Change{"SavedType", [](Engine& e) { e.store().setFloat("coins", 5); }, true},
        Change{"NewKey", [](Engine& e) { e.store().setString("userName", ""); }, true},
        Change{"ActiveFlag", [](Engine& e) { object(e, "Title").setActive(false); }, true},
        Change{"Position",
               [](Engine& e) {
                   object(e, "Mover").transform().translate({0.01f, 0, 0});
               },
               true},
        Change{"Rotation",
               [](Engine& e) {
                   object(e, "Mover").transform().rotate({0, 1, 0});
               },
               true},
        Change{"Scale",
               [](Engine& e) {
                   object(e, "Mover").transform().setLocalScale({2, 1, 1});
               },
               true},
        Change{"LabelText",
               [](Engine& e) { object(e, "Title").getComponent<Text>()->text = "BLUE"; }, true},
        Change{"Fill",
               [](Engine& e) { object(e, "Gauge").getComponent<Image>()->setFillAmount(0.3f); },
               true},
        Change{"SliderValue",
               [](Engine& e) {
                   // No change listener runs, so the hash has to pick up the slider's own value.
                   object(e, "Volume").getComponent<Slider>()->setValueWithoutNotify(0.5f);
               },
               true},
        Change{"ComponentDisabled",
               [](Engine& e) { object(e, "Play").getComponent<Image>()->setEnabled(false); }, true},
        Change{"TimeScale", [](Engine& e) { e.time().setTimeScale(0); }, true},
        Change{"PositionJitter",
               [](Engine& e) {
                   // x goes from 0.2 to 0.200001, a different float but too small a step to count,
                   // whereas the Position row's 0.21 must.
                   object(e, "Mover").transform().translate({1e-6f, 0, 0});
               },
               false},
        Change{"SameRotationNegated",
               [](Engine& e) {
                   // A quaternion and its negation are the same turn, so this is the identity
                   // again; the row holds only while Mover starts unrotated.
                   object(e, "Mover").transform().setRotation({0, 0, 0, -1});
               },
               false},
        Change{"SameValueWrittenAgain", [](Engine& e) { e.store().setInt("coins", 5); }, false}),
    [](const auto& info) { return info.param.name; });

TEST(StateHash, PrintsAsSixteenHexDigits) {
    EXPECT_EQ(StateHash::line(600, 0xabcULL), "state hash at frame 600: 0000000000000abc");
}

}  // namespace
}  // namespace bl::app
