#include "game/objectives/water_fail.h"
#include "content/gameplay/world_hazards.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::ADType;
using game::VehicleMode;
namespace {

// What the player is in when it goes into the harbour.
enum class In { Car, Motorbike, Helicopter, Foot };

struct FallCase {
    const char* name;
    In in;
    const char* board;  // the button that takes the officer aboard, from where he stands
    const char* at;
    bool heldStill;  // the car is held still until the panel closes
};
const FallCase kFalls[] = {
    {"Car", In::Car, "TpsCanvas/EnterCarButton", "PoliceCar/GetOutPos", true},
    {"Motorbike", In::Motorbike, "TpsCanvas/EnterBikeButton", "PoliceBike/GetOutPosition", false},
    {"Helicopter", In::Helicopter, "TpsCanvas/EnterHelicopterButton", "Helicopter/GetOutPosition",
     false},
    {"Officer", In::Foot, nullptr, nullptr, false},
};

class WaterBase : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        offers->SpinTimeRemaining = 1e6f;  // no call rings in the middle of a fall
        harbour = game.object("Water").getComponent<game::waterFail>();
    }
    GameObject& faller(In in) {
        switch (in) {
            case In::Car:
                return game.object("PoliceCar");
            case In::Motorbike:
                return *gc->CurrentActiveBike;
            case In::Helicopter:
                return *gc->HelicopterModel;
            case In::Foot:
                break;
        }
        return *gc->CharPlayer;
    }
    // Drops it 3 m over the middle of the harbour and runs until it is put back.
    double dropIntoTheHarbour(GameObject& thing) {
        auto* body = thing.getComponent<Rigidbody>();
        body->setIsKinematic(false);
        body->setPosition({320, 2, 160});
        body->setVelocity({0, -2, 0});
        const Vector3 spawn = content::waterSpawn().position;
        for (int i = 0; i < 300; ++i) {
            game.step(1);
            if (Vector3::distance(thing.transform().position(), spawn) < 1.5f) return now();
        }
        ADD_FAILURE() << "never put back";
        return now();
    }
    // Interstitials shown so far, by either source.
    int interstitials() { return mediationShows("INTER") + networkShows("interstitial"); }
    bool defeatShown() { return scene.active("WorldHazards/DefeatPanel"); }
    game::waterFail* harbour = nullptr;
};

class WaterFall : public WaterBase, public ::testing::WithParamInterface<FallCase> {};

TEST_P(WaterFall, PutsItBackOnTheQuayWithThePanelForThreeSecondsThenAnInterstitial) {
    const FallCase& c = GetParam();
    if (c.board) {
        scene.walkTo(c.at);
        ASSERT_TRUE(game.click(c.board));
        game.step(1);
        pastTheAd();
    }
    runGameTime(11);  // past the interstitials' cool-down
    GameObject& thing = faller(c.in);
    if (c.in == In::Motorbike) {
        ASSERT_TRUE(gc->OnBike());
    }
    const int before = interstitials();
    const double back = dropIntoTheHarbour(thing);
    auto* body = thing.getComponent<Rigidbody>();
    EXPECT_TRUE(defeatShown());
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    if (c.heldStill) {
        EXPECT_TRUE(body->isKinematic());
    }
    EXPECT_LT(body->velocity().magnitude(), 0.5f);
    EXPECT_EQ(gc->mode, c.in == In::Car          ? VehicleMode::Car
                        : c.in == In::Motorbike  ? VehicleMode::Motorbike
                        : c.in == In::Helicopter ? VehicleMode::Helicopter
                                                 : VehicleMode::OnFoot);

    runGameTime(game::waterFail::kPanelSeconds - 0.05 - (now() - back));
    EXPECT_TRUE(defeatShown()) << "not before its time";
    EXPECT_FALSE(asked(ADType::Interstitial));
    EXPECT_EQ(interstitials(), before);
    runGameTime(0.1);  // the interstitial's wait and show go by at time scale 0
    EXPECT_FALSE(defeatShown());
    EXPECT_EQ(interstitials(), before + 1);
    if (c.heldStill) {
        EXPECT_FALSE(body->isKinematic());
    }
    EXPECT_FALSE(harbour->Onetime());
}

INSTANTIATE_TEST_SUITE_P(Harbour, WaterFall, ::testing::ValuesIn(kFalls),
                         [](const auto& info) { return std::string(info.param.name); });

using WaterFail = WaterBase;

TEST_F(WaterFail, ASecondFallWhileThePanelIsUpIsPutBackButSchedulesNothingMore) {
    GameObject& officer = *gc->CharPlayer;
    runGameTime(11);
    const int before = interstitials();
    const double first = dropIntoTheHarbour(officer);
    runGameTime(1.5);
    dropIntoTheHarbour(officer);
    // The panel closes 3 s after the first fall, not the second.
    runGameTime(game::waterFail::kPanelSeconds + 0.05 - (now() - first));
    EXPECT_FALSE(defeatShown());
    runGameTime(3);
    EXPECT_FALSE(defeatShown());
    EXPECT_EQ(interstitials(), before + 1) << "one interstitial for the two falls";
}

// The defeat panel's two ways, by keyboard: Enter takes the video and lets the car go at once
// (the timed close and its interstitial do not follow); 3 gives up, with an interstitial and
// the failed panel.
struct PanelCase {
    const char* name;
    Key key;
    ADType ad;
    bool carFree;
    bool failed;
};
const PanelCase kPanelWays[] = {
    {"VideoGoesOn", Key::Enter, ADType::Rewarded, true, false},
    {"GiveUp", Key::Digit3, ADType::Interstitial, false, true},
};

class DefeatPanelWays : public WaterBase, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(DefeatPanelWays, EachButtonDoesItsOwnThing) {
    const PanelCase& c = GetParam();
    scene.enterCar();
    pastTheAd();
    runGameTime(11);  // past the interstitials' cool-down since getting in
    GameObject& car = game.object("PoliceCar");
    const int before = interstitials();
    dropIntoTheHarbour(car);
    ASSERT_TRUE(defeatShown());
    Input& in = game.engine().input();
    in.setKey(c.key, true);
    game.step(1);
    in.setKey(c.key, false);
    EXPECT_TRUE(asked(c.ad));
    pastTheAd();
    runGameTime(0.6);
    EXPECT_FALSE(defeatShown());
    EXPECT_EQ(!car.getComponent<Rigidbody>()->isKinematic(), c.carFree);
    if (c.failed) {
        // The failed panel freezes the game: stepped to by frames, not by game time.
        for (int i = 0; i < 400 && !scene.active("GameDialogues/LevelFailed"); ++i)
            game.step(1);
        EXPECT_TRUE(scene.active("GameDialogues/LevelFailed"));
        EXPECT_EQ(interstitials(), before + 1);
    } else {
        // Well past the three seconds: no second advertisement for the same fall.
        runGameTime(4);
        EXPECT_EQ(interstitials(), before);
        EXPECT_FALSE(scene.active("GameDialogues/LevelFailed"));
    }
}

INSTANTIATE_TEST_SUITE_P(Harbour, DefeatPanelWays, ::testing::ValuesIn(kPanelWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterFail, AFallOffTheCitysEdgeComesBackOnTheAvenue) {
    scene.enterCar();
    pastTheAd();
    GameObject& car = game.object("PoliceCar");
    auto* body = car.getComponent<Rigidbody>();
    body->setPosition({0, -15, 450});
    bool back = false;
    for (int i = 0; i < 600 && !back; ++i) {
        game.step(1);
        back = Vector3::distance(car.transform().position(), content::edgeSpawn().position) < 1.5f;
    }
    EXPECT_TRUE(back);
    EXPECT_TRUE(defeatShown());
}

}  // namespace
}  // namespace bl::test
