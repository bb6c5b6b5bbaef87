/*
 * Checks how entering a vehicle tops up the saved nitro, jump and ramp counters, and what the HUD
 * then shows. Each row is saved before the scene is built, a vehicle is boarded through its
 * on-screen button, and the store and the texts are compared with the row's expected values. A
 * separate test looks at empty counters without boarding anything.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/state/keys.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::GameController;
namespace Keys = game::Keys;
namespace {

struct Counters {
    const char* name;
    // The rows fill these by position, so changing the order silently changes what each row means.
    int nos, jumpCar, rampCar, jumpBike, rampBike;
};

struct TopUp {
    const char* name;
    bool bike;  // enter the motorbike, else the car
    Counters before;
    Counters after;
};

// GoogleTest finds this by argument-dependent lookup and names the row in its failure messages.
void PrintTo(const TopUp& c, std::ostream* os) {
    *os << c.name;
}

class CounterTopUp : public ::testing::TestWithParam<TopUp> {
  protected:
    HeadlessGame game;
    GameplayScene scene{game};
    // Must run before scene.build(), which reads the saved values.
    void store(const Counters& c) {
        KeyValueStore& s = scene.store();
        s.setInt(Keys::NOS, c.nos);
        s.setInt(Keys::JumpCar, c.jumpCar);
        s.setInt(Keys::RampCar, c.rampCar);
        s.setInt(Keys::JumpBike, c.jumpBike);
        s.setInt(Keys::RampBike, c.rampBike);
    }
};

// The expected text: 0 and -1 both give "AD", 3 gives "3".
std::string shown(int count) {
    return count <= 0 ? "AD" : std::to_string(count);
}

TEST_P(CounterTopUp, EnteringAVehicleTopsUpTheEmptyCountersAndShowsThem) {
    const TopUp& c = GetParam();
    store(c.before);
    scene.build();
    if (c.bike) {
        scene.enterBike();
    } else {
        scene.enterCar();
    }
    KeyValueStore& s = scene.store();
    // All five are compared whichever vehicle was entered, so a top-up that spills over to the
    // other vehicle's counters is noticed.
    EXPECT_EQ(s.getInt(Keys::NOS), c.after.nos);
    EXPECT_EQ(s.getInt(Keys::JumpCar), c.after.jumpCar);
    EXPECT_EQ(s.getInt(Keys::RampCar), c.after.rampCar);
    EXPECT_EQ(s.getInt(Keys::JumpBike), c.after.jumpBike);
    EXPECT_EQ(s.getInt(Keys::RampBike), c.after.rampBike);
    GameController& gc = scene.controller();
    EXPECT_EQ(gc.JUMPValue->text, shown(c.after.jumpCar));
    EXPECT_EQ(gc.rampText->text, shown(c.after.rampCar));
    if (c.bike) {
        // This text shows the plain number even at zero, so shown() would be wrong for it.
        EXPECT_EQ(gc.RemainingNose->text, std::to_string(c.after.nos));
        EXPECT_EQ(gc.BikeJumpText->text, shown(c.after.jumpBike));
        EXPECT_EQ(gc.BikeRampText->text, shown(c.after.rampBike));
    } else {
        EXPECT_EQ(gc.NOSValue->text, shown(c.after.nos));
    }
}

// Empty jumps and ramps gain two instead of being set to two: in the second row 0 becomes 2 and -1
// becomes 1. Empty nitro becomes 2 in the car but 3 on the motorbike. In the last row the car's
// ramps still go from 3 to 2, through the motorbike's HUD.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, CounterTopUp,
    ::testing::Values(
        TopUp{"CarWithNoNitroGetsTwo", false, {"", 0, 1, 1, 0, 0}, {"", 2, 1, 1, 0, 0}},
        TopUp{"CarTopsUpCarJumpsAndRampsOnly", false, {"", 5, 0, -1, 0, 0}, {"", 5, 2, 1, 0, 0}},
        // The motorbike's nitro sets the car's ramps to 2 when its HUD first shows.
        TopUp{"BikeWithNoNitroGetsThree", true, {"", 0, 1, 1, 1, 1}, {"", 3, 1, 2, 1, 1}},
        TopUp{"BikeJumpAtMinusOneBecomesOne", true, {"", 1, 1, 1, -1, 1}, {"", 1, 1, 2, 1, 1}},
        TopUp{"BikeTopsUpEveryEmptyCounter", true, {"", 0, 0, 0, 0, 0}, {"", 3, 2, 2, 2, 2}},
        TopUp{"FullCountersStay", true, {"", 4, 3, 3, 3, 3}, {"", 4, 3, 2, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameplayCounters, AnEmptyCarJumpShowsAdAndItsRefillMarker) {
    HeadlessGame game;
    GameplayScene scene(game);
    scene.store().setInt(Keys::JumpCar, 0);
    scene.store().setInt(Keys::NOS, 0);
    scene.build();
    GameController& gc = scene.controller();
    EXPECT_EQ(gc.JUMPValue->text, "AD");
    EXPECT_TRUE(gc.JumpPurBtn->activeSelf());
    EXPECT_EQ(gc.NOSValue->text, "AD");
    EXPECT_EQ(gc.RemainingNose->text, "0");
    scene.store().setInt(Keys::JumpCar, 3);
    // Called by hand so that the new saved count reaches the text and the marker without boarding
    // a vehicle.
    gc.CarJumpValue();
    EXPECT_EQ(gc.JUMPValue->text, "3");
    EXPECT_FALSE(gc.JumpPurBtn->activeSelf());
}

}  // namespace
}  // namespace bl::test
