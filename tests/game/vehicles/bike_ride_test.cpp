/*
 * Rides the police bike in the gameplay scene and checks nitro, jump, reset, siren, fuel and
 * crashes. The fixture boards the bike; the tests then set a charge count, fuel level, health or
 * speed, act by touch or key, and read back the store, labels, event log, requested ad and the
 * bike's motion. Nitro, jump and reset share one pattern: a charge buys the effect, while a press
 * with none left asks for an ad and adds four charges without the effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/state/keys.h"
#include "game/vehicles/bike_hud_controls.h"
#include "game/vehicles/bike_nos_controller.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"
#include "tests/game/vehicles/ride_fixture.h"

namespace bl::test {

using game::ADType;
namespace Keys = game::Keys;
using game::bikeHandler;
namespace {

using game::BikeHudControls;
using game::BikeNosController;

// Scene path of the bike page; a slash and a child's name are appended to reach its parts.
constexpr const char* kPage = "VehicleHud/BikeCanvas";

// The police motorbike ridden in the gameplay scene as the game builds it; the entry
// interstitial has gone by.
class BikeRide : public RideTest {
  protected:
    // The base comes first, then boarding, then the lookups on the bike and its page. If the
    // player is not on the bike, the ASSERT ends SetUp and GoogleTest skips the test body, so the
    // null pointers are not used.
    void SetUp() override {
        RideTest::SetUp();
        board("PoliceBike/GetOutPosition", "EnterBikeButton");
        ASSERT_TRUE(gc->OnBike());
        bike = scene.object("PoliceBike").getComponent<motorbike::BikeController>();
        body = bike->body();
        hud = scene.object(kPage).getComponent<motorbike::BikeCameraHud>();
        nos = scene.object(kPage).getComponent<BikeNosController>();
    }

    // Presses the page's button by touch, or by its key.
    void press(const char* button, std::optional<Key> key) {
        if (key) {
            tap(*key);
        } else {
            // A failed ASSERT leaves only press(); the test that called it goes on to its own
            // checks.
            ASSERT_TRUE(game.click(std::string(kPage) + "/" + button)) << button;
        }
    }
    bool interactable(const char* button) {
        return RideTest::interactable(std::string(kPage) + "/" + button);
    }
    int saved(const char* key) { return scene.store().getInt(key); }
    // Rolling straight ahead at `kmh`, the HUD having read it.
    void rollAt(float kmh) {
        scene.moveAt(bike->gameObject(), kmh);
        game.step(1);
    }
    // Length of the whole velocity, upward and sideways parts included, turned from m/s into km/h:
    // 10 m/s gives 36.
    float kmh() const { return body->velocity().magnitude() * 3.6f; }

    motorbike::BikeController* bike = nullptr;
    Rigidbody* body = nullptr;
    motorbike::BikeCameraHud* hud = nullptr;
    BikeNosController* nos = nullptr;
};

// --- Nitro -----------------------------------------------------------------------------------

TEST(BikeNitroRules, TheBoostIsLargerTheSlowerTheBikeGoes) {
    struct Band {
        int speed;
        float factor;
    };
    // Holds both ends of the bands, so a limit that is off by one shows: 49 still gives 1.4 and 50
    // gives 1.3. The 1.3 band is twice as wide as the ones below it and lasts to 69.
    for (const Band& b : {Band{0, 1.8f}, Band{9, 1.8f}, Band{10, 1.7f}, Band{19, 1.7f},
                          Band{20, 1.6f}, Band{29, 1.6f}, Band{30, 1.5f}, Band{39, 1.5f},
                          Band{40, 1.4f}, Band{49, 1.4f}, Band{50, 1.3f}, Band{69, 1.3f},
                          Band{70, 1.2f}, Band{79, 1.2f}, Band{80, 1.1f}, Band{200, 1.1f}}) {
        EXPECT_FLOAT_EQ(BikeNosController::boostFactor(b.speed), b.factor) << b.speed << " km/h";
    }
}

TEST(BikeNitroRules, TheGaugeEmptiesOverThreeSecondsHoldsOneAndRefillsInOne) {
    struct Point {
        float t, fill;
    };
    // The gauge falls from 1 to 0.05 in three seconds: at 1.5 s it is 1 - 0.95 * 1.5 / 3 = 0.525.
    // It rests at 0.05 until 4 s and then regains 0.95 in one second, so 4.5 s gives 0.525 again,
    // and at 9 s it is still 1.
    for (const Point& p : {Point{0, 1}, Point{1.5f, 0.525f}, Point{2.99f, 0.0532f}, Point{3, 0.05f},
                           Point{3.99f, 0.05f}, Point{4.5f, 0.525f}, Point{5, 1}, Point{9, 1}}) {
        EXPECT_NEAR(BikeNosController::gaugeFill(p.t), p.fill, 1e-3f) << p.t << " s";
    }
}

struct NitroCase {
    const char* name;
    int charges;      // saved "NOS" at the press
    float kmh;        // speed at the press
    bool byKey;       // left Shift, else a touch on the button
    int chargesLeft;  // saved "NOS" after it
    const char* label;
    std::optional<ADType> ad;
    float factor;  // 1: no boost
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages
// instead of the struct's raw bytes.
void PrintTo(const NitroCase& c, std::ostream* os) {
    *os << c.name;
}

class BikeNitro : public BikeRide, public ::testing::WithParamInterface<NitroCase> {};

TEST_P(BikeNitro, APressBoostsForFourSecondsOrGivesChargesForAnAd) {
    const NitroCase& c = GetParam();
    scene.store().setInt(Keys::NOS, c.charges);
    rollAt(c.kmh);
    const float before = kmh();
    // Counted before the press, so that the check below sees just the entries this press adds.
    const std::size_t presses = logged("GP_Bike_Nos_Pressed_Btn");
    press("BikeNitroButton", c.byKey ? std::optional<Key>(Key::LeftShift) : std::nullopt);

    // A factor of 1 marks the cases without a charge: no flag, flame or acceleration may appear,
    // and the button stays usable.
    const bool boosted = c.factor > 1;
    EXPECT_EQ(saved(Keys::NOS), c.chargesLeft);
    EXPECT_EQ(gc->RemainingNose->text, c.label);
    EXPECT_EQ(askedAd(), c.ad);
    EXPECT_EQ(logged("GP_Bike_Nos_Pressed_Btn") - presses, 2u) << "to both services";
    EXPECT_EQ(nos->NosPressing, boosted);
    EXPECT_EQ(interactable("BikeNitroButton"), !boosted);
    EXPECT_EQ(scene.object("BikeNosFlame").activeInHierarchy(), boosted);
    EXPECT_EQ(bike->forwardAcceleration, boosted);
    if (!boosted) {
        EXPECT_NEAR(kmh(), before, 1.5f) << "the boost waits for the next press";
        return;
    }
    // A key press reaches the bike a frame later than a touch; either way the speed is scaled.
    EXPECT_NEAR(kmh(), before * c.factor, 1.5f + 0.02f * before);
    EXPECT_TRUE(scene.object("BikeNosFlame").transform().isChildOf(bike->transform()));

    // The gauge falls meanwhile; the boost ends at four seconds, not before.
    game.runFor(1.5);
    // Time since the press adds up: at 1.5 s the fill is 0.525, at 3.9 s the boost still runs with
    // the gauge at 0.05, at 4.05 s it has ended, and at 5.15 s the gauge is full again. The gauge
    // falls about 0.32 a second, so the tolerance of 0.03 allows for a tenth of a second.
    EXPECT_NEAR(nos->NosFillImage->fillAmount(), 0.525f, 0.03f);
    game.runFor(2.4);
    EXPECT_TRUE(nos->NosPressing);
    EXPECT_FALSE(interactable("BikeNitroButton"));
    EXPECT_NEAR(nos->NosFillImage->fillAmount(), 0.05f, 1e-3f);
    game.runFor(0.15);
    EXPECT_FALSE(nos->NosPressing);
    EXPECT_TRUE(interactable("BikeNitroButton"));
    EXPECT_FALSE(scene.object("BikeNosFlame").activeInHierarchy());
    EXPECT_FALSE(bike->forwardAcceleration);
    EXPECT_FALSE(bike->isBoosting());
    game.runFor(1.1);
    EXPECT_FLOAT_EQ(nos->NosFillImage->fillAmount(), 1);
}

// The label shows the charges left, or AD at 0. The speed picks the factor: 9 km/h gives 1.8, 45
// gives 1.4 and 85 gives 1.1. The function at the end supplies the test names, which must be
// unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bike, BikeNitro,
    ::testing::Values(
        NitroCase{"AtNineKmh", 2, 9, false, 1, "1", std::nullopt, 1.8f},
        NitroCase{"At45KmhByKey", 3, 45, true, 2, "2", std::nullopt, 1.4f},
        NitroCase{"At85TheLastCharge", 1, 85, false, 0, "AD", std::nullopt, 1.1f},
        NitroCase{"NoChargeGivesFourForAnAd", 0, 30, false, 4, "4", ADType::AdmobInterstitial, 1},
        NitroCase{"NoChargeByKey", 0, 30, true, 4, "4", ADType::AdmobInterstitial, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Jump and reset --------------------------------------------------------------------------

struct PushCase {
    const char* name;
    const char* button;
    Key key;
    bool byKey;
    int charges;  // saved "JumpBike" at the press
    int chargesLeft;
    const char* label;
    std::optional<ADType> ad;
    bool pushed;  // up, and for the jump ahead
    bool ahead;
    const char* event;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class BikePush : public BikeRide, public ::testing::WithParamInterface<PushCase> {};

// Jump and reset draw on the same saved counter, JumpBike, and a push by one of them rests both
// buttons.
TEST_P(BikePush, JumpAndResetSpendAChargeAndRestTheirButtonsTwoSeconds) {
    const PushCase& c = GetParam();
    scene.store().setInt(Keys::JumpBike, c.charges);
    game.runFor(0.5);
    // Tipped forward a little, as after a crash: the reset stands it up again.
    body->setRotation(Quaternion::euler(12, bike->transform().eulerAngles().y, 0));
    const float heading = bike->transform().eulerAngles().y;
    const Vector3 forward = bike->transform().forward();
    // Read after the tilt and before the press, so that dv holds the change the press brings.
    const Vector3 v0 = body->velocity();
    const std::size_t events = logged(c.event);
    press(c.button, c.byKey ? std::optional<Key>(c.key) : std::nullopt);
    if (!c.byKey) game.step(1);
    const Vector3 dv = body->velocity() - v0;

    EXPECT_EQ(saved(Keys::JumpBike), c.chargesLeft);
    EXPECT_EQ(gc->BikeJumpText->text, c.label);
    EXPECT_EQ(askedAd(), c.ad);
    EXPECT_EQ(logged(c.event) - events, 2u) << "to both services";
    // Without a charge there is no push and no rest either, so both buttons must stay usable.
    if (!c.pushed) {
        EXPECT_LT(dv.magnitude(), 1);
        EXPECT_TRUE(interactable("BikeJumpButton"));
        EXPECT_TRUE(interactable("BikeResetButton"));
        return;
    }
    EXPECT_NEAR(dv.y, BikeHudControls::kPushUp, 1);
    // The part of the horizontal change that lies along the bike's heading; the upward part is
    // checked on its own above. A reset must give about 0 here.
    const float along = Vector3::dot(Vector3{dv.x, 0, dv.z}, forward);
    EXPECT_NEAR(along, c.ahead ? BikeHudControls::kPushAhead : 0, 0.6f);
    if (!c.ahead) {
        // This is the height of the bike's own up axis. Above 0.99 means a lean of less than about
        // 8 degrees, so the 12 degrees set before the press, with a cosine of 0.978, would fail.
        EXPECT_GT((bike->transform().rotation() * Vector3::up()).y, 0.99f) << "stood upright";
        EXPECT_NEAR(bike->transform().eulerAngles().y, heading, 1) << "heading kept";
    }
    EXPECT_FALSE(interactable("BikeJumpButton"));
    EXPECT_FALSE(interactable("BikeResetButton"));
    // Brackets the rest of two seconds: the buttons are still off after 1.9 s and on again after
    // 2.05 s.
    game.runFor(1.9);
    EXPECT_FALSE(interactable("BikeJumpButton"));
    EXPECT_FALSE(interactable("BikeResetButton"));
    game.runFor(0.15);
    EXPECT_TRUE(interactable("BikeJumpButton"));
    EXPECT_TRUE(interactable("BikeResetButton"));
}

// An ad adds four to the saved count instead of setting it to four: 0 becomes 4, but -1 becomes 3.
// Spending the last charge leaves 0, shown as AD.
INSTANTIATE_TEST_SUITE_P(
    Bike, BikePush,
    ::testing::Values(PushCase{"Jump", "BikeJumpButton", Key::Space, false, 3, 2, "2", std::nullopt,
                               true, true, "GP_Bike_Jump_Value_Btn"},
                      PushCase{"JumpBySpaceTheLastCharge", "BikeJumpButton", Key::Space, true, 1, 0,
                               "AD", std::nullopt, true, true, "GP_Bike_Jump_Value_Btn"},
                      PushCase{"JumpWithNoChargeGivesFourForAnAd", "BikeJumpButton", Key::Space,
                               false, 0, 4, "4", ADType::AdmobInterstitial2, false, false,
                               "GP_Bike_Jump_Value_Btn"},
                      PushCase{"Reset", "BikeResetButton", Key::R, false, 2, 1, "1", std::nullopt,
                               true, false, "GP_Rest_Bike_Btn"},
                      PushCase{"ResetByR", "BikeResetButton", Key::R, true, 2, 1, "1", std::nullopt,
                               true, false, "GP_Rest_Bike_Btn"},
                      PushCase{"ResetWithNoChargeGivesFourForAnAd", "BikeResetButton", Key::R, true,
                               -1, 3, "3", ADType::AdmobInterstitial2, false, false,
                               "GP_Rest_Bike_Btn"}),
    [](const auto& info) { return std::string(info.param.name); });

// The click takes the count from 3 to 2 and the direct call from 2 to 1, yet the second comes
// about one second into the rest and must add no upward speed.
TEST_F(BikeRide, AJumpWithinTheCooldownSpendsAChargeButDoesNotPush) {
    scene.store().setInt(Keys::JumpBike, 3);
    game.runFor(0.5);
    ASSERT_TRUE(game.click(std::string(kPage) + "/BikeJumpButton"));
    game.runFor(1);
    const Vector3 v0 = body->velocity();
    hud->jump();  // the button rests; the HUD script is called as its handler would be
    game.step(1);
    EXPECT_EQ(saved(Keys::JumpBike), 1);
    EXPECT_EQ(gc->BikeJumpText->text, "1");
    EXPECT_LT(body->velocity().y - v0.y, 0.5f) << "no second push within 2 s";
}

// One touch and one key press make two entries in each of the two services, four in total.
TEST_F(BikeRide, TheSirenButtonAndLOnlyLogTheirEvent) {
    ASSERT_TRUE(game.click(std::string(kPage) + "/BikeSirenButton"));
    tap(Key::L);
    EXPECT_EQ(logged("GP_Bike_Siren_Btn", "cloud"), 2u);
    EXPECT_EQ(logged("GP_Bike_Siren_Btn", "game"), 2u);
    EXPECT_EQ(askedAd(), std::nullopt);
}

// --- Fuel ------------------------------------------------------------------------------------

TEST_F(BikeRide, FuelBurnsATenthASecondOnceTheBikeHasGoneSlow) {
    // The level goes 50 - 0.3 * 1 = 49.7, then 49.7 - 0.1 * 10 = 48.7, then 48.7 - 0.1 * 1 = 48.6,
    // which fills the bar to 0.486. Going slow overwrites fuelConsumptionRate with 0.1, and
    // speeding up again does not bring 0.3 back.
    hud->currentFuel = 50;
    hud->fuelConsumptionRate = 0.3f;
    rollAt(40);
    game.runFor(1);
    EXPECT_NEAR(hud->currentFuel, 49.7f, 0.02f) << "the scene's rate at speed";
    rollAt(0);
    game.runFor(10);
    EXPECT_FLOAT_EQ(hud->fuelConsumptionRate, 0.1f);
    EXPECT_NEAR(hud->currentFuel, 48.7f, 0.05f);
    rollAt(40);
    game.runFor(1);
    EXPECT_NEAR(hud->currentFuel, 48.6f, 0.05f) << "and keeps the slow rate";
    EXPECT_NEAR(
        scene.object(std::string(kPage) + "/FuelBar/Fill").getComponent<Image>()->fillAmount(),
        0.486f, 0.001f);
}

TEST_F(BikeRide, ADryTankRaisesTheRefuelPanelOnceAndEnterFillsItForAnAd) {
    hud->currentFuel = 0.05f;
    // The two waits bracket the moment the panel appears: not yet after 0.38 s, but there by 0.43
    // s. It stops the game by setting the time scale to 0.
    game.runFor(0.38);
    EXPECT_FALSE(scene.active("ServicePanels/BikeRefuelPanel")) << "a drop is left";
    EXPECT_EQ(timeScale(), 1);
    game.runFor(0.05);
    EXPECT_TRUE(scene.active("ServicePanels/BikeRefuelPanel"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(game.loggedCount("refuelPanelShown"), 1u);
    game.runFor(2);
    EXPECT_EQ(game.loggedCount("refuelPanelShown"), 1u) << "once";
    EXPECT_EQ(askedAd(), std::nullopt);

    tap(Key::Enter);
    EXPECT_FALSE(scene.active("ServicePanels/BikeRefuelPanel"));
    EXPECT_FLOAT_EQ(hud->currentFuel, 100);
    EXPECT_FALSE(hud->refuelPanelShown);
    EXPECT_EQ(askedAd(), ADType::Interstitial);
    EXPECT_EQ(logged("GP_Bike_Refill_After_Ad_Btn"), 2u);
    pastTheAd();
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(BikeRide, OnFootTheTankIsLeftAlone) {
    hud->currentFuel = 40;
    game.runFor(1);
    // The level when the rider gets off is the reference. Five seconds of riding would burn about
    // half a unit even at the slow rate of 0.1, so a tank still in use would show.
    const float ridden = hud->currentFuel;
    gc->ExitFromMotorCycleAfterAd();
    game.runFor(5);
    EXPECT_FLOAT_EQ(hud->currentFuel, ridden);
}

// --- Crashes ---------------------------------------------------------------------------------

struct CrashCase {
    const char* name;
    float kmh;
    const char* tag;
    float wallKmh;  // the wall drives ahead of the bike at this speed
    int healthBefore;
    int healthAfter;
    bool panel;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

class BikeCrash : public BikeRide, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(BikeCrash, ACrashAt25KmhOrMoreCostsTenHealth) {
    const CrashCase& c = GetParam();
    bikeHandler& handler = *bike->getComponent<bikeHandler>();
    handler.bikeHealth = c.healthBefore;
    // A wall across the road five metres ahead.
    GameObject& wall = game.world().createObject("Wall");
    wall.setTag(c.tag);
    wall.transform().setPositionAndRotation(
        bike->transform().position() + bike->transform().forward() * 5 + Vector3{0, 1, 0},
        bike->transform().rotation());
    wall.addComponent<BoxCollider>().setSize({8, 2, 0.5f});
    if (c.wallKmh > 0) {
        auto& truck = wall.addComponent<Rigidbody>();
        // Heavy, without gravity and unable to turn, the moving wall keeps its height and
        // direction, and the bike hardly changes its speed on impact.
        truck.setMass(20000);
        truck.setUseGravity(false);
        truck.setConstraints(kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ);
    }
    game.step(2);
    // Cases with a wallKmh of 0 have no Rigidbody, and their wall stands still.
    if (auto* truck = wall.getComponent<Rigidbody>()) {
        truck->setVelocity(bike->transform().forward() * (c.wallKmh / 3.6f));
    }
    rollAt(c.kmh);
    // At 35 km/h, or 9.7 m/s, the five metres to a standing wall take about half a second, and at
    // 18 km/h one second. The time left over must not charge the same crash twice.
    game.runFor(1.5);

    EXPECT_EQ(handler.bikeHealth, c.healthAfter);
    EXPECT_NEAR(scene.object(std::string(kPage) + "/BikeHealthBar/Fill")
                    .getComponent<Image>()
                    ->fillAmount(),
                std::max(c.healthAfter, 0) / 100.0f, 1e-4f);
    EXPECT_EQ(scene.active("ServicePanels/BikeHealthPanel"), c.panel);
    EXPECT_EQ(timeScale(), c.panel ? 0 : 1);
    if (!c.panel) return;
    // Enter repairs it for an interstitial.
    tap(Key::Enter);
    EXPECT_EQ(handler.bikeHealth, 100);
    EXPECT_FALSE(scene.active("ServicePanels/BikeHealthPanel"));
    EXPECT_EQ(askedAd(), ADType::Interstitial);
    EXPECT_EQ(logged("GP_Bike_Health_After_Ad_Btn"), 2u);
    EXPECT_FLOAT_EQ(scene.object(std::string(kPage) + "/BikeHealthBar/Fill")
                        .getComponent<Image>()
                        ->fillAmount(),
                    1);
}

// The closing speed counts, not the bike's own: 40 against 34 leaves 6 km/h and costs nothing,
// while 40 against 5 leaves 35 and costs ten. Enemy and Ground cost nothing even at 35, but an
// untagged wall does. The last case goes from 10 to 0, which opens the repair panel and stops
// time.
INSTANTIATE_TEST_SUITE_P(
    Bike, BikeCrash,
    ::testing::Values(CrashCase{"At35IntoABuilding", 35, "Buildings", 0, 100, 90, false},
                      CrashCase{"At35IntoAnUntaggedWall", 35, "Untagged", 0, 80, 70, false},
                      CrashCase{"At18NoDamage", 18, "Buildings", 0, 100, 100, false},
                      CrashCase{"AnEnemyCostsNothing", 35, "Enemy", 0, 100, 100, false},
                      CrashCase{"TheGroundCostsNothing", 35, "Ground", 0, 100, 100, false},
                      CrashCase{"ATouchOnTheTailOfACarIsNoCrash", 40, "AI", 34, 100, 100, false},
                      CrashCase{"RammingASlowCarIs", 40, "AI", 5, 100, 90, false},
                      CrashCase{"TheTenthCrashWrecksIt", 35, "Buildings", 0, 10, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
