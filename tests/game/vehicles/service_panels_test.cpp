/*
 * Runs each supply of the helicopter and the boat down to nothing and follows the service panel
 * that opens. One parameterised case does it all: board the vehicle, empty one supply through the
 * row's runOut, see the panel wait, press its key, then check the refill, the ad asked for and the
 * analytics events. The refill is checked before the ad has been shown and again after it, because
 * it must not depend on the ad. Rows differ in vehicle, panel, key, whether time stops, and ad
 * type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/vehicles/boat_controller.h"
#include "game/vehicles/gasoline.h"
#include "game/vehicles/gun_controller.h"
#include "game/vehicles/helicopter_stats.h"
#include "tests/game/vehicles/ride_fixture.h"

namespace bl::test {

using game::ADType;
using game::BoatController;
using game::Gasoline;
using game::GunController;
using game::HelicopterStats;
namespace {

// What a case works on: the vehicle boarded and its parts.
struct Aboard {
    // References into the live scene: good only while the boarded vehicle exists.
    GameObject& vehicle;
    GunController& gun;
    Gasoline& tank;
};

struct PanelCase {
    const char* name;
    bool boat;  // else the helicopter
    // Runs the vehicle out of something the way play does.
    std::function<void(RideTest&, Aboard&)> runOut;
    const char* panel;
    // True if the time scale is 0 while the panel is open.
    bool freezes;
    Key key;  // takes the panel's button
    // Asked twice, right after the key and again once the ad has gone by, so it must only read
    // state.
    std::function<bool(Aboard&)> refilled;
    ADType ad;
    // Analytics event the button sends, expected twice over the two services together.
    const char* event;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class ServicePanels : public RideTest, public ::testing::WithParamInterface<PanelCase> {};

void fireMissiles(RideTest& t, Aboard& a) {
    // One missile left, so a single tap empties the rack through the normal firing path.
    a.gun.Ammo_Missile = 1;
    t.tap(Key::Q);
}
void fireBullets(RideTest& t, Aboard& a) {
    a.gun.Ammo_Machinegun = 1;
    // Held for three frames where the missile takes one.
    t.tap(Key::LeftControl, 3);
}

TEST_P(ServicePanels, RunningOutOpensThePanelAndItsButtonRefillsAtOnceThenAsksForAnAd) {
    const PanelCase& c = GetParam();
    if (c.boat) {
        board("BoatDock2", "EnterBoatButton");
    } else {
        board("Helicopter/GetOutPosition", "EnterHelicopterButton");
    }
    // Looked up after boarding, when the active boat is the one just entered.
    GameObject& vehicle = c.boat ? *gc->MyActiveBoat : *gc->HelicopterModel;
    Aboard a{vehicle, *vehicle.getComponent<GunController>(), *vehicle.getComponent<Gasoline>()};
    ASSERT_FALSE(scene.active(c.panel));
    // Count before the button, so that only the events sent from here on are judged.
    const std::size_t events = logged(c.event);

    c.runOut(*this, a);
    game.step(2);
    EXPECT_TRUE(scene.active(c.panel));
    EXPECT_EQ(timeScale(), c.freezes ? 0 : 1);
    EXPECT_EQ(askedAd(), std::nullopt) << "no full-screen ad before the button";
    // A panel that closed or refilled by itself would be caught in this second.
    game.runFor(1);
    EXPECT_TRUE(scene.active(c.panel)) << "it waits for its button";

    tap(c.key);
    EXPECT_FALSE(scene.active(c.panel));
    // The ad has only been asked for at this point, so the refill cannot have come from watching
    // it.
    EXPECT_TRUE(c.refilled(a));
    EXPECT_EQ(askedAd(), c.ad);
    EXPECT_EQ(logged(c.event, "cloud") + logged(c.event, "game") - events, 2u);
    pastTheAd();
    // Holds for both kinds of row: a panel that froze the game must have let it go again.
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(c.refilled(a)) << "and keeps it after the ad";
}

// The helicopter's weapon and repair panels leave time running and take R; its fuel panel and the
// boat's four stop time and take Enter. A full load is 20 missiles and 120 rounds for the
// helicopter, 40 and 240 for the boat.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, ServicePanels,
    ::testing::Values(
        PanelCase{"HelicopterMissiles", false, fireMissiles, "ServicePanels/HeliMissilePanel",
                  false, Key::R, [](Aboard& a) { return a.gun.Ammo_Missile == 20; },
                  ADType::Interstitial, "GP_Heli_Missile_Refill_Btn"},
        PanelCase{"HelicopterMachineGun", false, fireBullets, "ServicePanels/HeliMachineGunPanel",
                  false, Key::R, [](Aboard& a) { return a.gun.Ammo_Machinegun == 120; },
                  ADType::AdmobInterstitial2, "GP_Heli_Machine_Gun_Refill_Btn"},
        PanelCase{"HelicopterRepair", false,
                  [](RideTest&, Aboard& a) {
                      auto* stats = a.vehicle.getComponent<HelicopterStats>();
                      // Health is put at 0 first; GotHit() is then what notices it and opens the
                      // panel.
                      stats->HeliCurrentHealth = 0;
                      stats->GotHit();
                  },
                  "ServicePanels/HeliRepairPanel", false, Key::R,
                  [](Aboard& a) {
                      return a.vehicle.getComponent<HelicopterStats>()->HeliCurrentHealth == 100;
                  },
                  ADType::Interstitial, "GP_Heli_Repair_On_Add_Btn"},
        PanelCase{"HelicopterFuel", false, [](RideTest&, Aboard& a) { a.tank.CurrentFuel = 0; },
                  "ServicePanels/HeliFuelPanel", true, Key::Enter,
                  [](Aboard& a) { return a.tank.CurrentFuel == 100; }, ADType::Interstitial,
                  "GP_Heli_Refil_On_Add_Btn"},
        PanelCase{"BoatRepair", true,
                  [](RideTest&, Aboard& a) {
                      auto* boat = a.vehicle.getComponent<BoatController>();
                      // 5 less 10 goes past zero, so the panel must open on an overshoot and not
                      // just on exactly 0.
                      boat->Health = 5;
                      boat->GetDamage(10);
                  },
                  "ServicePanels/BoatRepairPanel", true, Key::Enter,
                  [](Aboard& a) { return a.vehicle.getComponent<BoatController>()->Health == 100; },
                  ADType::Interstitial, "GP_Boat_Health_After_Ad_Btn"},
        PanelCase{"BoatFuel", true,
                  [](RideTest& t, Aboard& a) {
                      // A trace is left so that driving uses it up: the boat is pushed forward for
                      // three frames, while the helicopter's row simply sets its tank to 0.
                      a.tank.CurrentFuel = 0.001f;
                      t.hold("Vertical", 1, 3);
                  },
                  "ServicePanels/BoatFuelPanel", true, Key::Enter,
                  [](Aboard& a) { return a.tank.CurrentFuel == 100; }, ADType::Interstitial,
                  "GP_Boat_Refill_After_Ad_Btn"},
        PanelCase{"BoatMissilesComeBackAtOnce", true, fireMissiles,
                  "ServicePanels/BoatMissilePanel", true, Key::Enter,
                  [](Aboard& a) { return a.gun.Ammo_Missile == 40; }, ADType::Interstitial,
                  "GP_Boat_Missile_Btn"},
        PanelCase{"BoatBulletsComeBackAtOnce", true, fireBullets,
                  "ServicePanels/BoatMachineGunPanel", true, Key::Enter,
                  [](Aboard& a) { return a.gun.Ammo_Machinegun == 240; }, ADType::Interstitial,
                  "GP_Boat_Machine_Gun_Btn"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
