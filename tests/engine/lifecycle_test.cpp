#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "tests/support/callback_recorder.h"
#include "tests/support/headless_game.h"

namespace bl {
namespace {

using Journal = std::vector<std::string>;
using test::CallbackRecorder;
using test::HeadlessGame;

// Records only what a lifecycle case is about (no per-frame noise).
class LifecycleRecorder : public Component {
  public:
    // Given at construction: an active object wakes the component inside addComponent.
    LifecycleRecorder(Journal* j, std::string t) : journal(j), tag(std::move(t)) {}
    Journal* journal;
    std::string tag;
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void note(const char* what) { journal->push_back(tag + "." + what); }
};

LifecycleRecorder& recorder(GameObject& o, Journal& j, std::string tag) {
    return o.addComponent<LifecycleRecorder>(&j, std::move(tag));
}

struct LifecycleCase {
    const char* name;
    std::function<void(HeadlessGame&, Journal&)> run;
    Journal expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallbacksArriveInOrder) {
    Journal journal;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    GetParam().run(game, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

const LifecycleCase kLifecycleCases[] = {
    {"AddedToActiveObjectWakesAtOnceAndStartsNextFrame",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         recorder(o, j, "a");
         j.push_back("added");
         g.step();
     },
     {"a.awake", "a.onEnable", "added", "a.start"}},
    {"InactiveObjectDoesNotWakeUntilActivated",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         o.setActive(false);
         recorder(o, j, "a");
         g.step();
         j.push_back("activate");
         o.setActive(true);
         g.step();
     },
     {"activate", "a.awake", "a.onEnable", "a.start"}},
    {"DisabledComponentWakesButNeitherEnablesNorStarts",
     [](HeadlessGame& g, Journal& j) {
         g.world().beginBuild();
         auto& o = g.world().createObject("a");
         recorder(o, j, "a").setEnabled(false);
         g.world().endBuild();
         g.step(2);
     },
     {"a.awake"}},
    {"BuiltTreeWakesOnlyWhenBuildingEnds",
     [](HeadlessGame& g, Journal& j) {
         g.world().beginBuild();
         auto& parent = g.world().createObject("p");
         recorder(parent, j, "p");
         auto& child = g.world().createObject("c", &parent.transform());
         recorder(child, j, "c");
         j.push_back("built");
         g.world().endBuild();
         g.step();
     },
     {"built", "p.awake", "p.onEnable", "c.awake", "c.onEnable", "p.start", "c.start"}},
    {"ParentDeactivationDisablesChildren",
     [](HeadlessGame& g, Journal& j) {
         auto& parent = g.world().createObject("p");
         auto& child = g.world().createObject("c", &parent.transform());
         recorder(child, j, "c");
         g.step();
         parent.setActive(false);
         j.push_back(child.activeSelf() && !child.activeInHierarchy() ? "child self-active" : "?");
         parent.setActive(true);
     },
     {"c.awake", "c.onEnable", "c.start", "c.onDisable", "child self-active", "c.onEnable"}},
    {"DeactivatedBeforeFirstFrameNeverStarts",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         recorder(o, j, "a");
         o.setActive(false);
         g.step(2);
         o.setActive(true);
         g.step();
     },
     {"a.awake", "a.onEnable", "a.onDisable", "a.onEnable", "a.start"}},
    {"DestroyedBeforeFirstFrameNeverStarts",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         recorder(o, j, "a");
         g.world().destroy(o);
         g.step(2);
     },
     {"a.awake", "a.onEnable", "a.onDisable", "a.onDestroy"}},
    {"DestroyWaitsForTheEndOfTheFrameAndTwiceIsHarmless",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         recorder(o, j, "a");
         g.step();
         g.world().destroy(o);
         g.world().destroy(o);
         j.push_back(o.name() == "a" ? "still usable" : "?");
         g.step();
     },
     {"a.awake", "a.onEnable", "a.start", "still usable", "a.onDisable", "a.onDestroy"}},
    {"DestroyAfterDelayIsInGameTime",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         recorder(o, j, "a");
         g.world().destroy(o, 0.5f);
         g.engine().time().setTimeScale(0);
         g.runFor(1.0);
         j.push_back("frozen a second");
         g.engine().time().setTimeScale(1);
         g.runFor(0.6);
     },
     {"a.awake", "a.onEnable", "a.start", "frozen a second", "a.onDisable", "a.onDestroy"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return info.param.name; });

TEST(FrameOrder, OneFrameRunsFixedThenUpdateThenLate) {
    Journal journal;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& o = game.world().createObject("a");
    o.addComponent<CallbackRecorder>(&journal, "a");
    game.step();  // start; 1/60 s is not yet a fixed step of 0.02 s
    journal.clear();
    game.step();  // 2/60 s: one fixed step has built up
    EXPECT_EQ(journal, (Journal{"a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST(FrameOrder, NoFixedStepsAtTimeScaleZeroButUpdatesGoOn) {
    HeadlessGame game;
    int fixed = 0, updates = 0;
    struct Counter : Component {
        int* fixed;
        int* updates;
        void fixedUpdate() override { ++*fixed; }
        void update() override { ++*updates; }
    };
    auto& c = game.world().createObject("c").addComponent<Counter>();
    c.fixed = &fixed;
    c.updates = &updates;
    game.engine().time().setTimeScale(0);
    game.step(60);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(updates, 60);  // started and updated in the first frame
    game.engine().time().setTimeScale(1);
    game.step(60);
    EXPECT_NEAR(fixed, 50, 1);
}

TEST(FrameOrder, LongFrameRunsAtMostAFewFixedSteps) {
    HeadlessGame game;
    int fixed = 0;
    struct Counter : Component {
        int* fixed;
        void fixedUpdate() override { ++*fixed; }
    };
    game.world().createObject("c").addComponent<Counter>().fixed = &fixed;
    game.step();
    fixed = 0;
    game.step(1, 5.0);
    EXPECT_EQ(fixed, Time::kMaxFixedStepsPerFrame);
}

TEST(Handles, ReadAbsentOnceTheObjectIsDestroyed) {
    HeadlessGame game;
    auto& o = game.world().createObject("a");
    Journal j;
    auto& c = recorder(o, j, "a");
    Ref<GameObject> object(o);
    Ref<LifecycleRecorder> component(c);
    Ref<Component> base = component;
    game.world().destroy(o);
    EXPECT_TRUE(object);
    game.step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_EQ(object, nullptr);
    EXPECT_THROW((void)object->name(), MissingReference);
}

TEST(Handles, AScriptFollowingAMissingReferenceIsLoggedAndTheFrameGoesOn) {
    HeadlessGame game;
    struct Follower : Component {
        Ref<GameObject> target;
        int* after;
        void update() override { (void)target->name(); }
    };
    struct Counter : Component {
        int* updates;
        void update() override { ++*updates; }
    };
    int updates = 0;
    game.world().createObject("f").addComponent<Follower>();
    game.world().createObject("c").addComponent<Counter>().updates = &updates;
    game.step(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(game.loggedCount("Follower.update on 'f' failed: missing reference"), 3u);
}

TEST(Templates, CopiesGetFreshComponentsAndKeepLocalPlacementUnderAParent) {
    HeadlessGame game;
    struct Counter : Component {
        int value = 0;
    };
    Template crate("Crate", [](GameObject& root) {
        root.transform().setLocalPosition({1, 2, 3});
        root.addComponent<Counter>();
        root.world().createObject("Lid", &root.transform());
    });
    auto& parent = game.world().createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    GameObject& a = crate.instantiate(game.world(), parent.transform());
    GameObject& b = crate.instantiate(game.world(), {5, 0, 0}, Quaternion::identity());
    a.getComponent<Counter>()->value = 7;
    EXPECT_EQ(b.getComponent<Counter>()->value, 0);
    EXPECT_EQ(a.transform().position(), Vector3(11, 2, 3));
    EXPECT_EQ(b.transform().position(), Vector3(5, 0, 0));
    EXPECT_NE(a.transform().find("Lid"), nullptr);
}

TEST(Find, ByNamePathTagAndType) {
    HeadlessGame game;
    struct Marker : Component {};
    auto& root = game.world().createObject("Root");
    auto& child = game.world().createObject("Child", &root.transform());
    child.setTag("Player");
    child.addComponent<Marker>();
    auto& hidden = game.world().createObject("Hidden", &root.transform());
    hidden.setActive(false);
    hidden.addComponent<Marker>();

    EXPECT_EQ(game.world().find("Child"), &child);
    EXPECT_EQ(game.world().find("Root/Child"), &child);
    EXPECT_EQ(game.world().find("Hidden"), nullptr);
    EXPECT_EQ(game.world().findIncludingInactive("Root/Hidden"), &hidden);
    EXPECT_EQ(game.world().findWithTag("Player"), &child);
    EXPECT_EQ(game.world().findObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(game.world().findObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(root.getComponentInChildren<Marker>(), child.getComponent<Marker>());
    EXPECT_EQ(root.transform().child(1), &hidden.transform());
    EXPECT_EQ(root.transform().child(2), nullptr);
    EXPECT_TRUE(game.logged("child index 2 out of range"));
}

TEST(UpdateLists, ComponentsWithoutPerFrameWorkAreNotScheduled) {
    HeadlessGame game;
    struct Idle : Component {};
    struct Busy : Component {
        void update() override {}
    };
    for (int i = 0; i < 100; ++i)
        game.world().createObject("idle").addComponent<Idle>();
    game.world().createObject("busy").addComponent<Busy>();
    game.step();
    EXPECT_EQ(game.world().updateListSize(), 1u);
}

}  // namespace
}  // namespace bl
