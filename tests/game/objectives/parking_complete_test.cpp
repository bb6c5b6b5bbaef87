#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/objectives/parking_complete.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::ADType;
using game::VehicleMode;
namespace {

constexpr const char* kBay = "ParkingBays/ParkingRow0/Bay2";

class ParkingBayTest : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        // No call rings while the car is parked.
        offers->SpinTimeRemaining = 1e6f;
    }
    Rigidbody& body(const char* car = "PoliceCar") {
        return *scene.object(car).getComponent<Rigidbody>();
    }
    // Puts the car on the bay's middle, as a driver who pulled in and stopped.
    void parkIn(const std::string& bay, const char* car = "PoliceCar") {
        GameObject& target = scene.object(bay + "/Target");
        Vector3 at = target.transform().position();
        at.y = 0.2f;
        body(car).setPosition(at);
        body(car).setRotation(target.transform().rotation());
        body(car).setVelocity({});
        body(car).setAngularVelocity({});
    }
    void driveOff(const char* car = "PoliceCar") {
        Vector3 at = body(car).position();
        at.z -= 20;
        body(car).setPosition(at);
    }
    float fill() {
        return scene.object("TopHud/ObjectiveBox/ParkingBar/Back/Fill_parking")
            .getComponent<Image>()
            ->fillAmount();
    }
};

// A car parked in a bay: the bar fills in a third of a second, the car is held still with
// the win effect, 400 coins a second later (not before), the panel 1.5 s after that with an
// interstitial and its MREC; then the +800 video, once, and the bay is done for good.
TEST_F(ParkingBayTest, ParkingPaysFourHundredAndThePanelOffersEightHundredMore) {
    scene.enterCar();
    pastTheAd();
    // Long enough after getting in for the next interstitial.
    ads->NextAdTimmer = false;
    ASSERT_TRUE(scene.active(std::string(kBay) + "/ParkingPoint"));
    EXPECT_FALSE(scene.active("TopHud/ObjectiveBox/ParkingBar"));
    parkIn(kBay);
    runGameTime(0.1);
    EXPECT_TRUE(scene.active("TopHud/ObjectiveBox/ParkingBar"));
    EXPECT_GT(fill(), 0.1f);
    EXPECT_LT(fill(), 0.6f);
    EXPECT_FALSE(body().isKinematic());
    runGameTime(0.35);
    EXPECT_TRUE(body().isKinematic()) << "full: the car is held in the bay";
    EXPECT_TRUE(scene.active(std::string(kBay) + "/WinFx"));
    runGameTime(0.9);
    EXPECT_EQ(coins(), 0) << "not before its second";
    runGameTime(0.2);
    EXPECT_EQ(coins(), 400);
    EXPECT_FALSE(scene.active("TopHud/ObjectiveBox/ParkingBar"));
    runGameTime(1.3);
    EXPECT_FALSE(scene.active("MissionResults/ParkComple")) << "not before its time";
    for (int i = 0; i < 30 && !scene.active("MissionResults/ParkComple"); ++i)
        game.step(1);
    EXPECT_TRUE(scene.active("MissionResults/ParkComple"));
    EXPECT_EQ(game.label("MissionResults/ParkComple/Box/Reward"), "+400");
    EXPECT_TRUE(asked(ADType::Interstitial));
    pastTheAd();
    EXPECT_TRUE(ads->ShowingMediumRectNow);
    EXPECT_FALSE(body().isKinematic()) << "the car is free again";
    EXPECT_FALSE(scene.active(std::string(kBay) + "/WinFx"));
    EXPECT_FALSE(scene.active(std::string(kBay) + "/ParkingPoint"));

    // Digit 2 presses the video button; only its reward pays.
    ASSERT_TRUE(game.click("MissionResults/ParkComple/Box/DoubleRewardParkButton"));
    EXPECT_TRUE(asked(ADType::Rewarded));
    EXPECT_EQ(coins(), 400);
    results->doubleTheRewardPark();
    EXPECT_EQ(coins(), 1200);
    EXPECT_FALSE(scene.active("MissionResults/ParkComple"));
    EXPECT_FALSE(ads->ShowingMediumRectNow);

    // The bay is done: parking again pays nothing.
    driveOff();
    runGameTime(0.5);
    parkIn(kBay);
    runGameTime(3);
    EXPECT_EQ(coins(), 1200);
    EXPECT_FALSE(scene.active("TopHud/ObjectiveBox/ParkingBar"));
    EXPECT_FALSE(body().isKinematic());
}

TEST_F(ParkingBayTest, LeavingHalfWayEmptiesTheBarAndTheNextStayStartsFromNothing) {
    scene.enterCar();
    pastTheAd();
    parkIn(kBay);
    runGameTime(0.15);
    ASSERT_GT(fill(), 0.2f);
    ASSERT_LT(fill(), 0.9f);
    driveOff();
    runGameTime(0.1);
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_FALSE(scene.active("TopHud/ObjectiveBox/ParkingBar"));
    runGameTime(2);
    EXPECT_EQ(coins(), 0);
    parkIn(kBay);
    runGameTime(0.15);
    EXPECT_LT(fill(), 0.9f) << "a fresh stay starts from an empty bar";
    runGameTime(3);
    EXPECT_EQ(coins(), 400);
    ASSERT_TRUE(game.click("MissionResults/ParkComple/Box/ParkContinueButton"));
    EXPECT_FALSE(scene.active("MissionResults/ParkComple"));
    EXPECT_FALSE(ads->ShowingMediumRectNow) << "the panel's MREC goes with it";
}

// What does not park: a police car nobody drives, the player's car rolling through, and any
// car while a mission runs (its panel would open over the mission).
TEST_F(ParkingBayTest, OnlyTheCarThePlayerDrivesParksAndNeverDuringAMission) {
    struct Case {
        const char* name;
        bool drive;
        bool mission;
        float rolling;  // m/s through the bay, 0 stopped in it
    };
    const Case cases[] = {{"an idle car", false, false, 0},
                          {"rolling through", true, false, 6},
                          {"in a mission", true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.drive && gc->mode == VehicleMode::OnFoot) {
            scene.enterCar();
            pastTheAd();
        }
        gc->PlayingMission = c.mission;
        parkIn("ParkingBays/ParkingRow1/Bay2");
        if (c.rolling > 0) {
            // From five metres short of the bay, on through it.
            Rigidbody& car = body();
            car.setPosition(car.position() - car.transform().forward() * 5);
            car.setVelocity(car.transform().forward() * c.rolling);
        }
        runGameTime(3);
        EXPECT_EQ(coins(), 0);
        EXPECT_FALSE(scene.active("TopHud/ObjectiveBox/ParkingBar"));
        EXPECT_FALSE(body().isKinematic());
        EXPECT_FALSE(scene.active("MissionResults/ParkComple"));
        driveOff();
        runGameTime(0.2);
    }
    // The mission over, the same bay counts.
    gc->PlayingMission = false;
    parkIn("ParkingBays/ParkingRow1/Bay2");
    runGameTime(3);
    EXPECT_EQ(coins(), 400);
}

}  // namespace
}  // namespace bl::test
