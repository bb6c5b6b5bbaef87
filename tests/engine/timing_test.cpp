/*
 * Checks how the engine spends time: named delayed calls on components, coroutine routines, scaled
 * and real clocks, fixed steps, and work handed to the main thread. Each test builds its own
 * HeadlessGame, schedules something, moves the frames by hand with step or runFor, then compares a
 * counter or a Journal of strings with what should have happened by then. Checks sit a little
 * before and after a deadline, since work runs on whole frames and not at the exact moment.
 * Whatever a callback captures by reference, or a routine writes through a pointer, has to live as
 * long as the game can still run it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/routine/async_operation.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/time.h"
#include "tests/support/headless_game.h"

namespace bl {
namespace {

using Journal = std::vector<std::string>;
using test::HeadlessGame;

struct Script : Component {};

Script& script(HeadlessGame& g, const char* name = "s") {
    return g.world().createObject(name).addComponent<Script>();
}

TEST(DelayedCalls, RunAfterTheirDelayInGameTime) {
    HeadlessGame game;
    Script& s = script(game);
    int calls = 0;
    // The two checks bracket the deadline: 0.95 s is short of it, and 1.05 s in total is past it
    // by several frames. A call that has run is no longer pending, so isInvoking turns false
    // without a cancel.
    s.invoke("Tick", 1.0f, [&] { ++calls; });
    game.runFor(0.95);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(s.isInvoking("Tick"));
    game.runFor(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.isInvoking("Tick"));
}

TEST(DelayedCalls, StopWhileFrozenAndRealTimeCallsDoNot) {
    HeadlessGame game;
    Script& s = script(game);
    int game_calls = 0, real_calls = 0;
    s.invoke("Game", 1.0f, [&] { ++game_calls; });
    s.invokeRealtime("Real", 1.0f, [&] { ++real_calls; });
    // Both calls are already pending when time freezes, so this also shows that a game-time delay
    // follows the scale as it changes, not the scale at scheduling.
    game.engine().time().setTimeScale(0);
    game.runFor(2.0);
    EXPECT_EQ(game_calls, 0);
    EXPECT_EQ(real_calls, 1);
}

TEST(DelayedCalls, KeepRunningWhileTheObjectIsInactive) {
    HeadlessGame game;
    Script& s = script(game);
    int calls = 0;
    s.invoke("Later", 0.5f, [&] { ++calls; });
    // Delayed calls differ here from routines, which end when their object is deactivated.
    s.gameObject().setActive(false);
    game.runFor(1.0);
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCalls, EndWithTheirComponent) {
    HeadlessGame game;
    Script& s = script(game);
    int calls = 0;
    s.invoke("Later", 0.5f, [&] { ++calls; });
    // After this the test looks only at its own counter, as the reference s may no longer name a
    // live component.
    game.world().destroy(s.gameObject());
    game.runFor(1.0);
    EXPECT_EQ(calls, 0);
}

TEST(DelayedCalls, RepeatingCallCancelledFromInsideItself) {
    HeadlessGame game;
    Script& s = script(game);
    int calls = 0;
    // The callback removes its own entry while that entry is being run, which the scheduler has to
    // survive. Without the cancel, 3 s at 0.25 s apart would give about a dozen calls instead of
    // 3.
    s.invokeRepeating("Tick", 0, 0.25f, [&] {
        if (++calls == 3) s.cancelInvoke("Tick");
    });
    game.runFor(3.0);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.isInvoking("Tick"));
}

TEST(DelayedCalls, SameNameStacksAndCancelTakesThemAll) {
    HeadlessGame game;
    Script& s = script(game);
    int calls = 0;
    s.invoke("Go", 0.5f, [&] { ++calls; });
    s.invoke("Go", 0.6f, [&] { ++calls; });
    s.invoke("Other", 0.5f, [&] { calls += 10; });
    // At 0.55 s the first Go has added 1 and Other has added 10, giving 11. Had the second Go
    // replaced the first, the total would be 10. The Go due at 0.6 s is still pending, so
    // cancelling the name keeps the total at 11.
    game.runFor(0.55);
    EXPECT_EQ(calls, 11);
    s.cancelInvoke("Go");
    game.runFor(1.0);
    EXPECT_EQ(calls, 11);
}

TEST(DelayedCalls, RepeatingCallRunsAtMostOnceAFrame) {
    HeadlessGame game;
    Script& s = script(game);
    int calls = 0;
    // About sixteen intervals of 1 ms fit into one 1/60 s frame, yet missed repeats are not caught
    // up: ten frames give ten calls, the first of them in the first frame because the delay is 0.
    s.invokeRepeating("Fast", 0, 0.001f, [&] { ++calls; });
    game.step(10);
    EXPECT_EQ(calls, 10);
}

// Delayed calls to a script's own method: the kind of call, the time scale, and the calls seen
// just before the delay is up and just after it.
class Blinker : public Component {
  public:
    int shown = 0;
    void Show() { ++shown; }
};
// Adds nothing of its own; it lets the cases schedule an inherited method on a component of a
// derived type.
class LoudBlinker : public Blinker {};

enum class CallKind { Once, Repeating, Realtime };

struct MethodCallCase {
    const char* name;
    CallKind kind;
    float timeScale;
    int beforeDelay;   // calls seen 0.05 s before the 1 s delay is up
    int afterDelay;    // and 0.1 s after it
    int afterTwoMore;  // and two seconds later still
};

class MethodCalls : public ::testing::TestWithParam<MethodCallCase> {};

TEST_P(MethodCalls, RunTheMethodOnTime) {
    const MethodCallCase& c = GetParam();
    HeadlessGame game;
    auto& b = game.world().createObject("b").addComponent<LoudBlinker>();
    // Set before scheduling, so the whole delay runs at the case's scale.
    game.engine().time().setTimeScale(c.timeScale);
    switch (c.kind) {
        case CallKind::Once:
            b.invoke("Show", 1.0f, &Blinker::Show);
            break;
        case CallKind::Repeating:
            // Show is inherited, so this pointer has the same type as &Blinker::Show; both
            // spellings must work on a LoudBlinker.
            b.invokeRepeating("Show", 1.0f, 1.0f, &LoudBlinker::Show);
            break;
        case CallKind::Realtime:
            b.invokeRealtime("Show", 1.0f, &Blinker::Show);
            break;
    }
    // The checks fall at 0.95, 1.1 and 3.1 real seconds. For the half-speed repeat those are
    // 0.475, 0.55 and 1.55 game seconds, so its first call, due at 1 game second, shows only in
    // the last check.
    game.runFor(0.95);
    EXPECT_EQ(b.shown, c.beforeDelay);
    game.runFor(0.15);
    EXPECT_EQ(b.shown, c.afterDelay);
    game.runFor(2.0);
    EXPECT_EQ(b.shown, c.afterTwoMore);
}

const MethodCallCase kMethodCallCases[] = {
    {"OnceInGameTime", CallKind::Once, 1, 0, 1, 1},
    {"OnceWaitsWhileFrozen", CallKind::Once, 0, 0, 0, 0},
    {"RepeatingEverySecond", CallKind::Repeating, 1, 0, 1, 3},
    {"RepeatingAtHalfSpeed", CallKind::Repeating, 0.5f, 0, 0, 1},
    {"RealtimeRunsWhileFrozen", CallKind::Realtime, 0, 0, 1, 1},
};

// The case name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MethodCalls, ::testing::ValuesIn(kMethodCallCases),
                         [](const auto& info) { return info.param.name; });

TEST(MethodCalls, CancelByNameAndEndWithTheComponent) {
    HeadlessGame game;
    auto& kept = game.world().createObject("kept").addComponent<Blinker>();
    auto& cancelled = game.world().createObject("cancelled").addComponent<Blinker>();
    auto& destroyed = game.world().createObject("destroyed").addComponent<Blinker>();
    // All three use the same call name, which shows that a name belongs to its component:
    // cancelling it on one leaves the others running.
    for (Blinker* b : {&kept, &cancelled, &destroyed})
        b->invokeRepeating("Show", 0.5f, 0.5f, &Blinker::Show);
    EXPECT_TRUE(cancelled.isInvoking("Show"));
    cancelled.cancelInvoke("Show");
    EXPECT_FALSE(cancelled.isInvoking("Show"));
    // Taken while the component is alive, so that its end can be asked of the Ref and not of a
    // reference that may dangle.
    Ref<Blinker> gone(destroyed);
    game.world().destroy(destroyed.gameObject());
    // In 1.1 s the repeats due at 0.5 and 1.0 run, so the kept one reaches 2.
    game.runFor(1.1);
    EXPECT_EQ(kept.shown, 2);
    EXPECT_EQ(cancelled.shown, 0);
    EXPECT_FALSE(gone);
}

TEST(MethodCalls, AMethodOfAnotherScriptTypeIsRefusedWhereItIsScheduled) {
    HeadlessGame game;
    Script& s = script(game);
    // The mismatch compiles, as both types are components, and is caught at run time. It must
    // throw here at the caller and not later, when the delay is up.
    EXPECT_THROW(s.invoke("Show", 0.5f, &Blinker::Show), std::invalid_argument);
    EXPECT_FALSE(s.isInvoking("Show"));
    game.runFor(1.0);  // nothing was left behind to run on the wrong object
}

// Routines that write each stage they reach into the journal, so a test can read how far they got
// and in what order. The journal pointer must be set before one is started, as some write to it at
// once.
class RoutineOwner : public Component {
  public:
    Journal* journal = nullptr;
    Routine waits() {
        journal->push_back("begin");
        co_await nextFrame();
        journal->push_back("next frame");
        co_await waitSeconds(1);
        journal->push_back("one game second");
        co_await waitRealSeconds(1);
        journal->push_back("one real second");
    }
    // Waits before it writes, so starting it leaves no entry and the number of ticks equals the
    // number of frames it was resumed in.
    Routine forever() {
        for (;;) {
            co_await nextFrame();
            journal->push_back("tick");
        }
    }
    Routine inner() {
        journal->push_back("inner begin");
        co_await waitSeconds(0.5);
        journal->push_back("inner end");
    }
    // Awaiting another routine holds this one until the inner one ends; the inner one begins at
    // once, without waiting for a frame.
    Routine outer() {
        co_await inner();
        journal->push_back("outer after inner");
    }
    // The coroutine keeps only the pointer, so the flag must outlive the routine.
    Routine untilFlag(bool* flag) {
        co_await waitUntil([flag] { return *flag; });
        journal->push_back("flag seen");
    }
    Routine stopsItself() {
        journal->push_back("before");
        // The routine is running while it is stopped, so the stop can only show at the next
        // co_await: it suspends there and is not resumed.
        stopAllRoutines();
        co_await nextFrame();
        journal->push_back("never");
    }
    // The pointer is taken by value, so the coroutine holds its own share of the operation across
    // the wait.
    Routine awaitOp(std::shared_ptr<AsyncOperation> op) {
        co_await waitFor(op);
        journal->push_back("operation done");
    }
};

RoutineOwner& owner(HeadlessGame& g, Journal& j) {
    auto& o = g.world().createObject("r").addComponent<RoutineOwner>();
    o.journal = &j;
    return o;
}

TEST(Routines, WaitFramesGameAndRealSeconds) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    r.startRoutine(r.waits());
    // startRoutine runs the body up to its first wait before it returns, so the entry is there
    // without a step.
    EXPECT_EQ(j, (Journal{"begin"}));
    game.step();
    EXPECT_EQ(j.back(), "next frame");
    game.runFor(0.9);
    EXPECT_EQ(j.back(), "next frame");
    game.runFor(0.2);
    EXPECT_EQ(j.back(), "one game second");
    // The real-time wait began when the game-time one ended, up to 0.1 s before this point, so 1.1
    // s more is enough for it.
    game.runFor(1.1);
    EXPECT_EQ(j.back(), "one real second");
    EXPECT_EQ(game.engine().routines().live(), 0u);
}

TEST(Routines, RealTimeWaitsRunAtTimeScaleZeroGameWaitsDoNot) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    struct Pair : Component {
        Journal* j;
        Routine real() {
            co_await waitRealSeconds(0.5);
            j->push_back("real");
        }
        Routine scaled() {
            co_await waitSeconds(0.5);
            j->push_back("scaled");
        }
    };
    auto& p = r.gameObject().addComponent<Pair>();
    p.j = &j;
    p.startRoutine(p.real());
    p.startRoutine(p.scaled());
    game.engine().time().setTimeScale(0);
    // Two real seconds pass but no game time, so the scaled wait still has its full 0.5 s to go
    // when the scale returns to 1.
    game.runFor(2.0);
    EXPECT_EQ(j, (Journal{"real"}));
    game.engine().time().setTimeScale(1);
    game.runFor(0.6);
    EXPECT_EQ(j, (Journal{"real", "scaled"}));
}

TEST(Routines, StopWhenTheirObjectIsDeactivatedAndDoNotStartOnAnInactiveOne) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    r.startRoutine(r.forever());
    game.step(2);
    r.gameObject().setActive(false);
    game.step(2);
    // Deactivation ended the routine and did not pause it, so activating the object again brings
    // no third tick.
    r.gameObject().setActive(true);
    game.step(2);
    EXPECT_EQ(j, (Journal{"tick", "tick"}));
    r.gameObject().setActive(false);
    // Starting on an inactive object is refused with a handle that tests false, and leaves nothing
    // live.
    EXPECT_FALSE(r.startRoutine(r.forever()));
    EXPECT_EQ(game.engine().routines().live(), 0u);
}

TEST(Routines, DisablingTheComponentDoesNotStopThem) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    r.startRoutine(r.forever());
    // Only the object's active state stops routines; a disabled component still gets its two
    // ticks.
    r.setEnabled(false);
    game.step(2);
    EXPECT_EQ(j.size(), 2u);
}

TEST(Routines, StopOneByHandleOrAllAtOnce) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    RoutineHandle a = r.startRoutine(r.forever());
    r.startRoutine(r.forever());
    game.step();
    // The first frame wrote two ticks, one from each routine. With one stopped the next frame adds
    // a single tick, making three.
    r.stopRoutine(a);
    game.step();
    EXPECT_EQ(j.size(), 3u);
    r.stopAllRoutines();
    game.step();
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(game.engine().routines().live(), 0u);
}

TEST(Routines, NestedRoutineRunsAsOneStepAndStopsWithItsParent) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    r.startRoutine(r.outer());
    game.runFor(0.6);
    EXPECT_EQ(j, (Journal{"inner begin", "inner end", "outer after inner"}));

    j.clear();
    RoutineHandle h = r.startRoutine(r.outer());
    // Stopped while the inner routine is waiting. If that lived on by itself, its end would be
    // written within the second that follows.
    r.stopRoutine(h);
    game.runFor(1.0);
    EXPECT_EQ(j, (Journal{"inner begin"}));
}

TEST(Routines, WaitForAConditionAndForAnOperation) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    bool flag = false;
    auto op = std::make_shared<AsyncOperation>();
    r.startRoutine(r.untilFlag(&flag));
    r.startRoutine(r.awaitOp(op));
    game.step(3);
    EXPECT_TRUE(j.empty());
    // Both waits become ready between the same two frames, and the journal shows them resumed in
    // the order they were started.
    flag = true;
    op->finish(true);
    game.step();
    EXPECT_EQ(j, (Journal{"flag seen", "operation done"}));
}

TEST(Routines, ARoutineMayStopItself) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    r.startRoutine(r.stopsItself());
    game.step(2);
    EXPECT_EQ(j, (Journal{"before"}));
    EXPECT_EQ(game.engine().routines().live(), 0u);
}

TEST(Routines, EndWhenTheirComponentIsDestroyed) {
    Journal j;  // outlives the game, whose teardown still reports
    HeadlessGame game;
    auto& r = owner(game, j);
    r.startRoutine(r.forever());
    // Destroys the component alone and takes effect late: the routine gets one more tick in the
    // next frame, then none.
    game.world().destroy(r);
    game.step(3);
    EXPECT_EQ(j.size(), 1u);  // the frame of the destroy still ran it
    EXPECT_EQ(game.engine().routines().live(), 0u);
}

TEST(Time, GameTimeIsScaledAndRealTimeIsNot) {
    HeadlessGame game;
    game.engine().time().setTimeScale(0.5f);
    game.runFor(1.0);
    EXPECT_NEAR(game.engine().time().time(), 0.5, 1e-6);
    EXPECT_NEAR(game.engine().time().unscaledTime(), 1.0, 1e-6);
    // A negative scale is logged and ignored, and the earlier 0.5 stays in force.
    game.engine().time().setTimeScale(-1);
    EXPECT_EQ(game.engine().time().timeScale(), 0.5f);
    EXPECT_TRUE(game.logged("time scale -1 refused"));
}

// Fixed steps counted by a script, with what it reads inside them.
class FixedStepCounter : public Component {
  public:
    int steps = 0;
    bool readsFixedTime = true;  // inside each step: the fixed step and the fixed time
    bool neverAhead = true;      // the fixed time never runs ahead of the frame's game time
    void update() override {
        const Time& t = engine().time();
        // The flag stays false once a single frame fails; the small allowance is for rounding.
        neverAhead = neverAhead && t.fixedTime() <= t.time() + 1e-6;
    }
    void fixedUpdate() override {
        const Time& t = engine().time();
        ++steps;
        // Inside a fixed step the ordinary deltaTime and time must give the fixed values. They are
        // compared exactly, as they should be the same numbers and not close ones.
        readsFixedTime = readsFixedTime && t.deltaTime() == t.fixedDeltaTime() &&
                         t.time() == t.fixedTime() && t.fixedDeltaTime() == 0.02f;
    }
};

struct FixedStepCase {
    const char* name;
    float timeScale;
    int frames;
    double frameTime;
    int steps;             // fixed steps over those frames
    int stepsInNextFrame;  // and in one more frame of 1/60 s
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, FollowGameTimeInStepsOfTwentyMilliseconds) {
    const FixedStepCase& c = GetParam();
    HeadlessGame game;
    auto& counter = game.world().createObject("c").addComponent<FixedStepCounter>();
    game.step();  // starts the counter; 1/60 s is not yet a step
    ASSERT_EQ(counter.steps, 0);
    game.engine().time().setTimeScale(c.timeScale);
    game.step(c.frames, c.frameTime);
    EXPECT_EQ(counter.steps, c.steps);
    // Fixed time counts only the steps that ran. After the long frame it is 8 * 0.02 = 0.16 s,
    // although game time went further.
    EXPECT_NEAR(game.engine().time().fixedTime(), c.steps * 0.02, 1e-5);
    EXPECT_TRUE(counter.readsFixedTime);
    EXPECT_TRUE(counter.neverAhead);
    game.step();
    EXPECT_EQ(counter.steps - c.steps, c.stepsInNextFrame);
}

const FixedStepCase kFixedStepCases[] = {
    // Each starts with 1/60 s built up from the first frame (and the next frame is at the same
    // scale): at full speed 1.0167 s make 50 steps and leave 1/60 s, one more step with the next
    // frame; in slow motion 0.1167 s make 5 and leave too little for the next frame's 1/600 s.
    {"FullSpeed", 1, 60, 1.0 / 60, 50, 1},
    {"HalfSpeed", 0.5f, 60, 1.0 / 60, 25, 1},
    {"SlowMotion", 0.1f, 60, 1.0 / 60, 5, 0},
    {"FrozenRunsNone", 0, 60, 1.0 / 60, 0, 0},
    {"OneStepPerFrameOfTwentyMilliseconds", 1, 10, 0.02, 10, 1},
    // A 5 s hitch is cut to a third of a second, of which eight steps run and the rest is dropped.
    {"LongFrameIsCappedAndItsBacklogDropped", 1, 1, 5.0, Time::kMaxFixedStepsPerFrame, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps, ::testing::ValuesIn(kFixedStepCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bl

namespace bl {
namespace {

TEST(MainThread, WorkPostedFromAnotherThreadRunsInTheNextFrameInOrder) {
    test::HeadlessGame game;
    std::vector<int> order;
    std::thread worker([&] {
        // The index is captured by value, since the loop is over by the time the callbacks run.
        for (int i = 0; i < 3; ++i)
            game.engine().runOnMainThread([&order, i] { order.push_back(i); });
    });
    // Joining first means all three are posted before the frame, and the empty list then proves
    // that posting does not run them on the worker.
    worker.join();
    EXPECT_TRUE(order.empty());
    game.step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace bl
