/*
 * Checks the countdown, the spike dials, the pause menu and the two ways out of the scene, main
 * menu and restart. The tests write the controller's fields directly, step whole frames and read
 * back its fields and texts, while the fixture's event log counts the time-outs. Scene changes
 * wait behind a loading screen of 3 s, so those tests look shortly before and shortly after it
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::GameController;
using game::VehicleMode;
namespace {

class GameplayLoop : public InGameplay {
  protected:
    void runCountdown(float left) {
        gc->LevelTime = left;
        // True lets the countdown run, despite the name; the time-out sets it back to false.
        gc->TimerPaused = true;
    }
    Text& timerText() { return *gc->Game_Elements.Timer_txt; }
};

struct Tick {
    const char* name;
    float left;  // seconds left, looked at while frozen, so the tick takes nothing off
    const char* text;
    // Red from 15 seconds down, but not at zero, where the time-out takes over.
    bool red;
    bool timeOut;
};

void PrintTo(const Tick& c, std::ostream* os) {
    *os << c.name;
}

// The base is already a GoogleTest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CountdownTick : public GameplayLoop, public ::testing::WithParamInterface<Tick> {};

TEST_P(CountdownTick, ShowsMinutesAndSecondsTurnsRedAndTimesOut) {
    const Tick& c = GetParam();
    game.engine().time().setTimeScale(0);
    runCountdown(c.left);
    game.step(1);
    EXPECT_EQ(timerText().text, c.text);
    EXPECT_EQ(gc->time, c.text);
    EXPECT_EQ(timerText().color == Color::red(), c.red);
    EXPECT_EQ(gc->TimerPaused, !c.timeOut);
    // No mission was started here, so the flag stays false until the time-out sets it.
    EXPECT_EQ(gc->PlayingMission, c.timeOut);
}

INSTANTIATE_TEST_SUITE_P(
    Gameplay, CountdownTick,
    ::testing::Values(Tick{"FullCountdown", 300, "05:00", false, false},
                      Tick{"SeventyFiveNineReadsOneFifteen", 75.9f, "01:15", false, false},
                      Tick{"JustAboveFifteenIsNotRed", 15.1f, "00:15", false, false},
                      Tick{"FifteenTurnsRed", 15, "00:15", true, false},
                      Tick{"HalfASecondIsRedButRunning", 0.5f, "00:00", true, false},
                      Tick{"ZeroTimesOut", 0, "00:00", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayLoop, TheTimeOutFiresOnTheFirstTickAtOrBelowZero) {
    runCountdown(0.05f);
    // 0.05 s is about three frames at 60 a second. Rounding may add one, so each tick is checked
    // against the time left instead of a fixed frame count, with ten frames as the limit.
    for (int frame = 0; frame < 10 && gc->TimerPaused; ++frame) {
        const float before = gc->LevelTime;
        game.step(1);
        EXPECT_EQ(gc->TimerPaused, gc->LevelTime > 0)
            << "from " << before << " to " << gc->LevelTime;
    }
    EXPECT_FALSE(gc->TimerPaused);
    EXPECT_LE(gc->LevelTime, 0);
    EXPECT_EQ(events.count("time-out"), 1u);
    // Once out it stays stopped.
    const float left = gc->LevelTime;
    game.step(10);
    // Exact equality is right, as a stopped countdown takes nothing off.
    EXPECT_EQ(gc->LevelTime, left);
    EXPECT_EQ(events.count("time-out"), 1u);
}

TEST_F(GameplayLoop, TheTimeOutShowsTheFailedTextAndBringsTheCityCarsBack) {
    // With an empty list both loops over the cars would pass without checking anything.
    ASSERT_FALSE(gc->EnvirnmentCars.empty());
    for (const auto& car : gc->EnvirnmentCars)
        car->setActive(false);
    // This panel, the hidden cars and the half speed below are all set opposite to what the
    // time-out should leave, so each check proves a change.
    gc->ShowTime->setActive(true);
    game.engine().time().setTimeScale(0.5f);
    runCountdown(0);
    game.step(1);
    EXPECT_TRUE(gc->Game_Elements.levelFailedText->activeSelf());
    EXPECT_FALSE(gc->ShowTime->activeSelf());
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    EXPECT_EQ(events.count("time-out"), 1u);
    for (const auto& car : gc->EnvirnmentCars)
        EXPECT_TRUE(car->activeSelf());
}

TEST_F(GameplayLoop, PauseFreezesTheCountdownAndTheSpikeDialsUntilResumed) {
    runCountdown(100);
    // Partly filled, so both dials have room to rise after the pause.
    gc->SpikeStrip->setFillAmount(0.5f);
    gc->BikeSpikeStripike->setFillAmount(0.25f);
    game.step(5);
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    EXPECT_TRUE(gc->Game_Elements.PauseMenu->activeSelf());
    // Read after the pause began, because the five frames before it had already moved all three
    // values.
    const float left = gc->LevelTime, car = gc->SpikeStrip->fillAmount(),
                bike = gc->BikeSpikeStripike->fillAmount();
    // Two seconds' worth of frames; they still run, but at time scale 0 no game time passes.
    game.step(120);
    EXPECT_EQ(gc->LevelTime, left);
    EXPECT_EQ(gc->SpikeStrip->fillAmount(), car);
    EXPECT_EQ(gc->BikeSpikeStripike->fillAmount(), bike);

    ASSERT_TRUE(game.click("GameDialogues/PauseMenu/Box/ResumeButton"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    EXPECT_FALSE(gc->Game_Elements.PauseMenu->activeSelf());
    game.step(60);
    // Sixty frames take one second off; the tolerance is a little over one frame (0.017 s).
    EXPECT_NEAR(gc->LevelTime, left - 1, 0.02f);
    EXPECT_GT(gc->SpikeStrip->fillAmount(), car);
    EXPECT_GT(gc->BikeSpikeStripike->fillAmount(), bike);
}

TEST_F(GameplayLoop, AFullSpikeDialMakesItsButtonPressable) {
    auto* button = gc->SpikeStrip->gameObject().getComponentInParent<Button>();
    ASSERT_NE(button, nullptr);
    // Switched off first, so that only the dial filling up can make it pressable.
    button->interactable = false;
    // Just short of full, so a single frame carries it over; the dial must then read exactly 1,
    // not more.
    gc->SpikeStrip->setFillAmount(0.999f);
    gc->ElapsedTime = 1;
    game.step(1);
    EXPECT_EQ(gc->SpikeStrip->fillAmount(), 1);
    EXPECT_TRUE(button->interactable);
}

TEST_F(GameplayLoop, MainMenuLoadsTheMenuBehindTheLoadingScreen) {
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    ASSERT_TRUE(game.click("GameDialogues/PauseMenu/Box/MainMenuButton"));
    EXPECT_TRUE(gc->Game_Elements.LoadingScreen->activeSelf());
    // The overlay's first frame sets the game running again.
    game.step();
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    // The loading overlay holds the scene for its 3 s.
    game.runFor(2.9);
    // One frame and 2.9 s are still inside the 3 s; the next 0.3 s go past them.
    EXPECT_EQ(game.engine().scenes().activeScene().name, "Gameplay");
    game.runFor(0.3);
    EXPECT_EQ(game.engine().scenes().activeScene().name, "MainMenu");
    // The controller went with its scene, so the fixture's gc must not be used from here on.
    EXPECT_EQ(GameController::instance, nullptr);
}

// Off a mission (a running one restarts in place: the missions' tests).
TEST_F(GameplayLoop, RestartLoadsTheSceneAfresh) {
    // Set by hand as a marker: it lasts as long as the old controller does, and a freshly built
    // scene starts on foot.
    gc->mode = VehicleMode::Car;
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    ASSERT_TRUE(game.click("GameDialogues/PauseMenu/Box/RestartButton"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    game.runFor(2.9);
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_TRUE(GameController::instance->inCar()) << "not yet started afresh";
    game.runFor(0.3);
    EXPECT_EQ(game.engine().scenes().activeScene().name, "Gameplay");
    // Looked up again because the reload replaced the controller; gc still points to the old one.
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_FALSE(GameController::instance->PlayingMission);
    EXPECT_FALSE(GameController::instance->inCar());
    EXPECT_FALSE(GameController::instance->Game_Elements.PauseMenu->activeSelf());
}

}  // namespace
}  // namespace bl::test
