#include "content/gameplay/pursuit_tools.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "game/objectives/check_speed.h"
#include "game/objectives/detect_player.h"
#include "game/objectives/speed_capture_panel.h"
#include "packages/minimap/minimap_route.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::ADType;
using game::CheckSpeed;
using game::detectPlayer;
using game::PlayerStats;
using game::VehicleMode;
namespace {

class PursuitTools : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        offers->SpinTimeRemaining = 1e6f;  // no call rings in the middle of these
    }
    void tap(Key key) {
        Input& in = game.engine().input();
        in.setKey(key, true);
        game.step(1);
        in.setKey(key, false);
        game.step(1);
    }
    // Puts the driven car beside the spare one, in the next lane, at rest.
    void pullUpBesideTheSpare() {
        GameObject& spare = game.object("SparePoliceCar");
        auto* body = scene.car().body();
        body->setPosition(spare.transform().position() + Vector3{7, 0, 0});
        body->setRotation(spare.transform().rotation());
        body->setVelocity({});
        game.step(3);
    }
    detectPlayer& swapOf(std::string_view car) {
        return *game.object(car).getComponent<detectPlayer>();
    }
    bool swapOffered() { return scene.active("VehicleHud/RccCanvas/SwapCarButton"); }
};

// The swap's conditions: only the driven car, standing in the parked car's volume, is offered
// it; a locked car is never offered; leaving the volume takes the offer away.
TEST_F(PursuitTools, TheSwapIsOfferedOnlyBesideAnUnlockedParkedPoliceCar) {
    EXPECT_FALSE(swapOffered());
    // On foot beside the spare car: nothing.
    scene.walkTo(game.object("SparePoliceCar").transform().position() + Vector3{4, 0.2f, 0});
    EXPECT_FALSE(swapOffered());
    scene.walkAway();
    scene.enterCar();
    pastTheAd();
    EXPECT_TRUE(swapOf("PoliceCar").Equiped);
    EXPECT_FALSE(swapOf("SparePoliceCar").Equiped);
    EXPECT_FALSE(swapOffered()) << "far from every other police car";
    pullUpBesideTheSpare();
    EXPECT_TRUE(swapOffered());
    EXPECT_EQ(gc->shiftingCar.get(), &game.object("SparePoliceCar"));
    // Driven on, out of the volume: the offer goes.
    scene.car().body()->setPosition(game.object("SparePoliceCar").transform().position() +
                                    Vector3{7, 0, 30});
    game.step(3);
    EXPECT_FALSE(swapOffered());
    EXPECT_FALSE(gc->shiftingCar);
    // Beside the locked car: nothing.
    GameObject& locked = game.object("LockedPoliceCar");
    scene.car().body()->setPosition(locked.transform().position() + Vector3{7, 0, 0});
    game.step(3);
    EXPECT_FALSE(swapOffered());
}

// Tab swaps: the controls, the engine, the camera and the route go to the new car; the old
// one stays parked with its entry marker, and the officer can walk back and take it again.
TEST_F(PursuitTools, TabSwapsIntoTheParkedCarAndTheOldOneCanBeEnteredAgain) {
    scene.enterCar();
    pastTheAd();
    runGameTime(11);
    pullUpBesideTheSpare();
    ASSERT_TRUE(swapOffered());
    tap(Key::Tab);
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_EQ(logged("GP_Car_Swiped_Btn", "cloud"), 1u);
    EXPECT_EQ(logged("CarSwaped", "cloud"), 1u);
    EXPECT_EQ(logged("CarSwaped", "game"), 0u);
    GameObject& spare = game.object("SparePoliceCar");
    GameObject& old = game.object("PoliceCar");
    EXPECT_EQ(&scene.package().activePlayerVehicle()->gameObject(), &spare);
    EXPECT_TRUE(swapOf("SparePoliceCar").Equiped);
    EXPECT_FALSE(swapOf("PoliceCar").Equiped);
    EXPECT_FALSE(swapOffered());
    EXPECT_TRUE(spare.getComponent<carphysics::CarController>()->canControl);
    EXPECT_TRUE(spare.getComponent<carphysics::CarController>()->engineRunning);
    EXPECT_FALSE(old.getComponent<carphysics::CarController>()->canControl);
    EXPECT_FALSE(old.getComponent<carphysics::CarController>()->engineRunning);
    EXPECT_TRUE(scene.active("PoliceCar/BlueEnterZone"));
    EXPECT_FALSE(scene.active("SparePoliceCar/BlueEnterZone"));
    EXPECT_TRUE(scene.active("SparePoliceCar/EngineSound"));
    EXPECT_FALSE(scene.active("PoliceCar/EngineSound"));
    EXPECT_EQ(gc->lastActivePlayerVehicle.get(), &spare);
    EXPECT_EQ(gc->Route->startingPoint.get(), &spare);
    EXPECT_EQ(scene.officer().OutPos.get(), spare.getComponent<PlayerStats>());
    EXPECT_EQ(gc->mode, VehicleMode::Car);

    // Out of the new car: the officer steps out beside it.
    pastTheAd();
    runGameTime(11);
    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/ExitCarButton"));
    game.step(2);
    EXPECT_EQ(gc->mode, VehicleMode::OnFoot);
    EXPECT_LT(Vector3::distance(gc->CharPlayer->transform().position(),
                                spare.transform().find("GetOutPos")->position()),
              1.0f);
    EXPECT_FALSE(swapOf("SparePoliceCar").Equiped);
    // And walks back to the old car and drives it again.
    pastTheAd();
    scene.walkAway();
    scene.enterCar("PoliceCar");
    EXPECT_EQ(&scene.package().activePlayerVehicle()->gameObject(), &old);
    EXPECT_TRUE(swapOf("PoliceCar").Equiped);
}

TEST_F(PursuitTools, TooFastForTheSwapItSaysSoAndKeepsTheCar) {
    scene.enterCar();
    pastTheAd();
    pullUpBesideTheSpare();
    scene.moveAt(scene.car().gameObject(), 25);
    tap(Key::Tab);
    EXPECT_EQ(&scene.package().activePlayerVehicle()->gameObject(), &game.object("PoliceCar"));
    EXPECT_EQ(logged("CarSwaped", "cloud"), 0u);
    EXPECT_TRUE(gc->CarSpeedExit->activeSelf());
}

// The speed camera's thresholds and rounding, at 150 km/h: what each pass shows, whether the
// game slows, the flash, and the reward a second later (not before).
struct CameraCase {
    const char* name;
    float kmh;
    bool captured;
    const char* shown;
};
const CameraCase kPasses[] = {
    {"JustUnder", 149.5f, false, "150"}, {"JustOver", 150.5f, true, "150"},
    {"WellUnder", 148.5f, false, "148"}, {"Fast", 181.6f, true, "182"},
    {"Backwards", -155, true, "155"},
};

class SpeedCamera : public PursuitTools, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(SpeedCamera, ShowsThePassAndPaysAboveTheRequiredSpeed) {
    const CameraCase& c = GetParam();
    CheckSpeed& camera = *game.object("SpeedCameras/SpeedCamera1").getComponent<CheckSpeed>();
    camera.ReqSpeed = 150;
    camera.Reward = 100;
    camera.measure(c.kmh);
    EXPECT_EQ(scene.active("SpeedCapture/CaptureSpeedPanel"), c.captured);
    EXPECT_EQ(scene.active("SpeedCapture/SlowSpeedBar"), !c.captured);
    EXPECT_EQ(scene.active("SpeedCapture/ScreenShotFlash"), c.captured);
    EXPECT_EQ(camera.Onetime(), c.captured);
    EXPECT_FLOAT_EQ(scene.timeScale(), c.captured ? 0.1f : 1);
    if (c.captured) {
        EXPECT_EQ(game.label("SpeedCapture/CaptureSpeedPanel/CapturedSpeed"), c.shown);
        EXPECT_EQ(game.label("SpeedCapture/CaptureSpeedPanel/RequireSpeed"), "/150KMH");
    } else {
        EXPECT_EQ(game.label("SpeedCapture/SlowSpeedBar/CapSlowSpeed"), c.shown);
        EXPECT_EQ(game.label("SpeedCapture/SlowSpeedBar/Req"), "/150KMH");
    }
    runGameTime(0.95);
    EXPECT_EQ(coins(), 0) << "not before its time";
    runGameTime(0.1);
    EXPECT_EQ(coins(), c.captured ? 100 : 0);
    EXPECT_EQ(scene.active("SpeedCapture/CoinAnimation"), c.captured);
    if (c.captured) {
        EXPECT_EQ(game.label("SpeedCapture/CoinAnimation"), "+100");
    }
    // A second pass while the capture shows is ignored; after 3 s the camera measures again.
    camera.measure(190);
    runGameTime(1.85);
    EXPECT_EQ(camera.Onetime(), true);
    runGameTime(0.2);
    EXPECT_EQ(camera.Onetime(), !c.captured);
    EXPECT_EQ(coins(), 100);
}

INSTANTIATE_TEST_SUITE_P(Pursuit, SpeedCamera, ::testing::ValuesIn(kPasses),
                         [](const auto& info) { return std::string(info.param.name); });

// The result panel's OK: the game back at full speed, an interstitial, the event.
TEST_F(PursuitTools, TheCapturePanelsOkGivesTheGameBack) {
    runGameTime(11);
    CheckSpeed& camera = *game.object("SpeedCameras/SpeedCamera2").getComponent<CheckSpeed>();
    camera.measure(170);
    ASSERT_TRUE(scene.active("SpeedCapture/CaptureSpeedPanel"));
    tap(Key::Enter);
    EXPECT_FALSE(scene.active("SpeedCapture/CaptureSpeedPanel"));
    EXPECT_TRUE(asked(ADType::AdmobInterstitial2));
    EXPECT_EQ(logged("GP_Speed_Capture_Camera", "cloud"), 1u);
    EXPECT_EQ(logged("GP_Speed_Capture_Camera", "game"), 1u);
    pastTheAd();
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
}

// The real pass: the car driven through the camera's volume on the avenue, and the traffic and
// the officer, which it ignores.
TEST_F(PursuitTools, TheCarDrivenThroughTheCameraIsCaptured) {
    const content::SpeedCameraSpot spot = content::PursuitPlaces::speedCameras()[0];
    scene.walkTo(spot.at + Vector3{0, 0.3f, 0});
    EXPECT_FALSE(scene.active("SpeedCapture/SlowSpeedBar"));
    scene.walkAway();
    scene.enterCar();
    pastTheAd();
    auto* body = scene.car().body();
    body->setPosition(spot.at + Vector3{3.5f, 0.3f, -12});
    body->setRotation(Quaternion::identity());
    scene.moveAt(scene.car().gameObject(), 130);
    for (int i = 0; i < 60 && !scene.active("SpeedCapture/CaptureSpeedPanel"); ++i)
        game.step(1);
    EXPECT_TRUE(scene.active("SpeedCapture/CaptureSpeedPanel"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 0.1f);
}

}  // namespace
}  // namespace bl::test
