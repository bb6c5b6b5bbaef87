/*
 * Pins down when the engine calls into components and in what order, mostly by letting recorders
 * append lines to a shared journal that is compared with an expected list. HeadlessGame supplies
 * the engine and the world, and step or runFor moves them on by simulated frames. The first part
 * follows single components through waking, starting, disabling and destruction, and the
 * FrameOrder tests follow whole frames. The rest covers what surrounds that cycle: the current
 * engine, handles to destroyed objects, templates, searches and the list of components that need
 * updating.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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
    // Borrowed, not owned. Components still alive when the game is torn down write to it then, so
    // the journal has to outlive them.
    Journal* journal;
    std::string tag;
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void note(const char* what) { journal->push_back(tag + "." + what); }
};

// The journal and tag travel through addComponent to the constructor. On an active object outside
// a build, awake and onEnable are already in the journal when this returns.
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
         // Markers like this one split the journal: what stands before it happened inside the
         // calls above, what follows belongs to the step.
         j.push_back("added");
         g.step();
     },
     {"a.awake", "a.onEnable", "added", "a.start"}},
    {"InactiveObjectDoesNotWakeUntilActivated",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         // Switched off before the recorder is added; on an active object the component would wake
         // at once.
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
         // The build holds waking back long enough to disable the component first. Without it,
         // onEnable would be recorded inside addComponent, before setEnabled could run.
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
         // Waking goes from parent to child, and each object finishes awake and onEnable before
         // the next begins. The starts wait for the following step.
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
         // The "?" matches no expected entry, so a wrong state shows up as a difference in the
         // journal.
         j.push_back(child.activeSelf() && !child.activeInHierarchy() ? "child self-active" : "?");
         // Coming back gives the child a second onEnable but no second awake or start, since both
         // have already run.
         parent.setActive(true);
     },
     {"c.awake", "c.onEnable", "c.start", "c.onDisable", "child self-active", "c.onEnable"}},
    {"DeactivatedBeforeFirstFrameNeverStarts",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         recorder(o, j, "a");
         // At this point start is still pending. Two frames pass without it, and it arrives in the
         // first frame after the object is active again, without another awake.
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
         // The object still exists when the next frame begins, yet its pending start is dropped;
         // that frame just disables and destroys it.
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
         // The second request must not queue a second removal: the expected journal has one
         // onDisable and one onDestroy.
         g.world().destroy(o);
         j.push_back(o.name() == "a" ? "still usable" : "?");
         g.step();
     },
     {"a.awake", "a.onEnable", "a.start", "still usable", "a.onDisable", "a.onDestroy"}},
    {"DestroyAfterDelayIsInGameTime",
     [](HeadlessGame& g, Journal& j) {
         auto& o = g.world().createObject("a");
         recorder(o, j, "a");
         // The delay of 0.5 s counts game time. The second at time scale 0 uses up none of it, and
         // the 0.6 s at normal speed then runs past it. The recorder's start falls within the
         // frozen second, so starting does not need game time to pass.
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
    // Two frames of 1/60 s add up to about 0.033 s, which covers one fixed step of 0.02 s but not
    // two.
    EXPECT_EQ(journal, (Journal{"a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

// Every phase of one frame leaves a line in the journal: a touch released on a button, a script
// added since the last frame, two fixed steps with a system's step after the scripts', the
// updates and the systems' afterUpdate, a delayed call in game and in real time, work posted
// from another thread, a routine, the late updates, a scene change, an object destroyed during
// the frame and, after all of them, the audio clocks.
class PhaseRecorder : public Component {
  public:
    Journal* journal = nullptr;
    std::string tag;
    std::function<void()> onFirstFixedUpdate;
    std::function<void()> whenDestroyed;
    void start() override { note("start"); }
    void fixedUpdate() override {
        note("fixedUpdate");
        // std::exchange empties the member before the call, so the callback runs in the first
        // fixed step and not again in the second one of the same frame.
        if (onFirstFixedUpdate) std::exchange(onFirstFixedUpdate, nullptr)();
    }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override {
        note("onDestroy");
        if (whenDestroyed) whenDestroyed();
    }
    void note(const char* what) {
        // The journal is assigned after addComponent has returned, so a recorder that has none yet
        // stays silent.
        if (journal) journal->push_back(tag + "." + what);
    }
    // Runs up to co_await and leaves the rest to a later frame. Started between two frames, it
    // writes its line in the routine phase of the next one. It uses the journal unchecked, so the
    // journal must be set before it is started.
    Routine afterOneFrame() {
        co_await nextFrame();
        journal->push_back("routine");
    }
};

class PhaseSystem : public EngineSystem {
  public:
    explicit PhaseSystem(Journal& j) : journal(j) {}
    Journal& journal;
    void fixedStep(float dt) override {
        // Compared exactly, because the system should receive the fixed step itself and not a
        // share of the frame time. Any other value records "?" and fails the comparison.
        journal.push_back(dt == 0.02f ? "system.fixedStep 0.02" : "system.fixedStep ?");
    }
    void afterUpdate() override { journal.push_back("system.afterUpdate"); }
};

TEST(FrameOrder, AllThirteenPhasesRunInTheDocumentedOrder) {
    Journal journal;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    Engine& engine = game.engine();
    World& world = game.world();
    engine.addSystem(std::make_unique<PhaseSystem>(journal));
    // This lambda hides the function of the same name, which is why the "First" scene below spells
    // out ::bl::recorder.
    auto recorder = [&](const char* name) -> PhaseRecorder& {
        GameObject& o = world.createObject(name);
        // Keeps the recorder alive through the change to "Next". The "old" object is created
        // without this and so goes with its scene.
        world.dontDestroyOnLoad(o);
        auto& r = o.addComponent<PhaseRecorder>();
        r.journal = &journal;
        r.tag = name;
        return r;
    };
    engine.scenes().registerScene(
        "First", 0, [&](World& w) { ::bl::recorder(w.createObject("old"), journal, "old"); });
    engine.scenes().registerScene("Next", 1, [&](World&) { journal.push_back("Next built"); });
    // Also called for "First"; that line disappears when the journal is cleared before the
    // measured frame.
    engine.scenes().sceneLoaded.add(
        [&](const SceneInfo& s) { journal.push_back("loaded " + s.name); });
    engine.scenes().activateNow("First");

    PhaseRecorder& a = recorder("a");
    PhaseRecorder& doomed = recorder("doomed");
    GameObject& canvas = world.createObject("Canvas");
    world.dontDestroyOnLoad(canvas);
    canvas.addComponent<Canvas>();
    GameObject& buttonObject = world.createObject("Button", &canvas.transform());
    // Placed at the middle of the canvas. The pointer at (640, 360) has to fall within this 200 by
    // 100 area both when it is pressed and when it is released, or no click results.
    buttonObject.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 100});
    buttonObject.addComponent<Image>();
    Button& button = buttonObject.addComponent<Button>();
    auto& sound = world.createObject("Sound").addComponent<AudioSource>();
    world.dontDestroyOnLoad(sound.gameObject());
    sound.clip = makeClip("siren", 10);
    sound.play();

    Input& input = engine.input();
    input.setMousePosition({640, 360});
    input.setMouseButton(0, true);
    game.step();  // everything starts; the button is pressed
    // The number that the measured frame will have. The click handler compares against it to prove
    // that the frame count had already moved on when the click arrived.
    const std::int64_t frame = engine.time().frameCount() + 1;
    button.onClick.add([&] {
        const Time& t = engine.time();
        // The first step left the clock at about 0.017 s and the measured one adds 0.03 s, giving
        // about 0.047 s. A reading above 0.04 therefore shows that time moves before the pointer
        // is handled.
        bool fresh = input.getMouseButtonUp(0) && t.frameCount() == frame && t.time() > 0.04;
        journal.push_back(fresh ? "click with this frame's input and time" : "click ?");
        // Requested early in the frame, yet "doomed" is still expected in both fixed steps, the
        // update and the late update, because removal waits for the end of the frame.
        world.destroy(doomed.gameObject());
    });
    // Released after the step that pressed the button, so that the click is completed by the
    // pointer phase of the measured frame.
    input.setMouseButton(0, false);
    recorder("added");
    // Creates an object in the middle of the first fixed step. It takes no part in that step; its
    // start comes at the head of the second one, followed by its own fixedUpdate there.
    a.onFirstFixedUpdate = [&] { recorder("inFixed"); };
    // A delay of zero still waits for the phase of delayed calls, as the entries after the updates
    // show.
    a.invoke("game", 0, [&] { journal.push_back("delayed game"); });
    a.invokeRealtime("real", 0, [&] { journal.push_back("delayed real"); });
    engine.runOnMainThread([&] { journal.push_back("main thread"); });
    a.startRoutine(a.afterOneFrame());
    // This merely asks for the change. The old scene stays through the late updates of the
    // measured frame, and "old" is disabled and destroyed after them.
    engine.scenes().loadScene("Next");
    const float audioBefore = sound.time();
    // Starts at -1, which a playing position cannot match, so the later comparison also fails if
    // "doomed" is not destroyed at all.
    float audioAtDestroy = -1;
    doomed.whenDestroyed = [&] { audioAtDestroy = sound.time(); };
    // Drops the lines written by the setup and the first step, so that the comparison covers one
    // frame alone.
    journal.clear();

    // 1/60 + 0.03 is about 0.047 s; two fixed steps use 0.04 of it and about 0.007 s is left for
    // later frames.
    game.step(1, 0.03);  // with the 1/60 s left over, two fixed steps are due

    Journal expected = {
        // 1-3: input, time, then the pointer on the user interface
        "click with this frame's input and time",
        // 4: starts
        "added.start",
        // 5: two fixed steps; the second starts what the first added
        "a.fixedUpdate", "doomed.fixedUpdate", "added.fixedUpdate", "system.fixedStep 0.02",
        "inFixed.start", "a.fixedUpdate", "doomed.fixedUpdate", "added.fixedUpdate",
        "inFixed.fixedUpdate", "system.fixedStep 0.02",
        // 6-7: updates, then the systems
        "a.update", "doomed.update", "added.update", "inFixed.update", "system.afterUpdate",
        // 8: delayed calls in game time, in real time, then other threads' work
        "delayed game", "delayed real", "main thread",
        // 9: routines
        "routine",
        // 10: late updates
        "a.lateUpdate", "doomed.lateUpdate", "added.lateUpdate", "inFixed.lateUpdate",
        // 11: the scene change: the old scene goes, the new one is built
        "old.onDisable", "old.onDestroy", "Next built", "loaded Next",
        // 12: what the frame destroyed
        "doomed.onDisable", "doomed.onDestroy"};
    // Comparing whole lists makes a missing line, an extra one or a changed order fail alike.
    EXPECT_EQ(journal, expected);
    // 13: the audio clocks move last, by the real frame time.
    EXPECT_EQ(audioAtDestroy, audioBefore);
    // The clip has moved on by the frame's 0.03 s, though its position was unchanged when "doomed"
    // was destroyed, which puts the audio clocks after that phase.
    EXPECT_NEAR(sound.time() - audioBefore, 0.03f, 1e-6);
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
    // The counters are attached after the component is added, which is early enough because
    // neither callback runs before the first step.
    c.fixed = &fixed;
    c.updates = &updates;
    game.engine().time().setTimeScale(0);
    game.step(60);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(updates, 60);  // started and updated in the first frame
    game.engine().time().setTimeScale(1);
    game.step(60);
    // Sixty frames of 1/60 s make one second, or 50 fixed steps of 0.02 s. The margin of one
    // allows for rounding where the last step falls due.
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
    // Discards anything counted in the starting frame, leaving the long frame to be measured
    // alone.
    fixed = 0;
    // Five seconds would be worth 250 fixed steps of 0.02 s, but the frame has to stop at the cap.
    game.step(1, 5.0);
    EXPECT_EQ(fixed, Time::kMaxFixedStepsPerFrame);
}

TEST(EngineCurrent, IsTheNewestRunningEngineAndNoneIsAClearError) {
    // This holds as long as no engine from another test in the same process is still alive.
    EXPECT_FALSE(Engine::exists());
    try {
        Engine::current();
        ADD_FAILURE() << "an engine was made up";
    } catch (const NoEngine& e) {
        EXPECT_NE(std::string(e.what()).find("no engine is running"), std::string::npos);
    }
    {
        HeadlessGame outer;
        {
            // The inner game is destroyed first, and its end must hand the role of current engine
            // back to the outer one.
            HeadlessGame inner;
            EXPECT_EQ(&Engine::current(), &inner.engine());
        }
        EXPECT_EQ(&Engine::current(), &outer.engine());
    }
    EXPECT_FALSE(Engine::exists());
    EXPECT_THROW(Engine::current(), NoEngine);
}

TEST(Handles, ReadAbsentOnceTheObjectIsDestroyed) {
    HeadlessGame game;
    auto& o = game.world().createObject("a");
    // Declared after the game, so it is gone before the game's teardown. That works here because
    // the step below destroys the recorder while the journal still exists.
    Journal j;
    auto& c = recorder(o, j, "a");
    Ref<GameObject> object(o);
    Ref<LifecycleRecorder> component(c);
    // A handle to the base class made from one to the derived class has to follow the same
    // component and read absent together with it.
    Ref<Component> base = component;
    game.world().destroy(o);
    // The destroy call takes effect at the end of a frame, so before the step the handle still
    // finds its object.
    EXPECT_TRUE(object);
    game.step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_EQ(object, nullptr);
    // Following a dead handle throws instead of reaching into freed memory.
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
    // The target is left unset, so each update throws when it is followed. The expected count of
    // three log lines shows that the component goes on being called after a failure, and the
    // counter shows that others still get their update in the same frame.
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
    // The builder runs for each instantiate on a new root, which gives every copy its own
    // components and its own "Lid".
    Template crate("Crate", [](GameObject& root) {
        root.transform().setLocalPosition({1, 2, 3});
        root.addComponent<Counter>();
        root.world().createObject("Lid", &root.transform());
    });
    auto& parent = game.world().createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    // Given just a parent, the copy keeps the builder's local position: (10, 0, 0) + (1, 2, 3) =
    // (11, 2, 3).
    GameObject& a = crate.instantiate(game.world(), parent.transform());
    // Here the position passed in replaces the builder's (1, 2, 3), so the copy ends up at (5, 0,
    // 0) and not at (6, 2, 3).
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
    // The inactive object tells the two kinds of search apart: plain find and findObjectsOfType
    // skip it, while findIncludingInactive and the call with `true` return it.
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
    // Child indices follow the order of creation and count inactive children too, so "Hidden" is
    // at 1.
    EXPECT_EQ(root.transform().child(1), &hidden.transform());
    // An index past the end gives null and a log line; it does not throw.
    EXPECT_EQ(root.transform().child(2), nullptr);
    EXPECT_TRUE(game.logged("child index 2 out of range"));
}

TEST(UpdateLists, ComponentsWithoutPerFrameWorkAreNotScheduled) {
    HeadlessGame game;
    struct Idle : Component {};
    struct Busy : Component {
        // Overriding update is what puts a component on the list, even with an empty body. Of the
        // 101 components here, the 100 idle ones must cost nothing per frame.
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
