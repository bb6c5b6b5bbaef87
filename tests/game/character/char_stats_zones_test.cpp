/*
 * Walks the officer into and out of the zones around vehicles, docks, street pets and spare
 * outfits, and checks that the HUD button and the matching slot in CharStats agree about what is
 * at hand. Zones are physics triggers, so the tests move bodies and then step the game before they
 * look. The harder cases are two zones that overlap, and a foreign volume passing through the
 * officer while he stands in a zone. The last tests click through to unlocking, outfits and pets,
 * here without the ad facade.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/boat_handler.h"
#include "game/state/dog_id.h"
#include "game/vehicles/helicopter_stats.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {
namespace {

// A zone and how to tell that the officer has it at hand. atHand is a plain function pointer, so
// the lambdas in the tables must capture nothing and read what they need from the CharStats passed
// in or from global state.
struct Zone {
    const char* name;
    const char* standAt;
    const char* button;
    // Whether the slot is filled while the officer stands there.
    bool (*atHand)(const CharStats&);
    // Vehicles are forgotten on leaving; a pet's or outfit's id stays until the next one.
    bool forgotten = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const Zone& z, std::ostream* os) {
    *os << z.name;
}

class EntryZone : public InGameplay, public ::testing::WithParamInterface<Zone> {};

TEST_P(EntryZone, StandingInAZoneShowsItsButtonAndLeavingClearsIt) {
    const Zone& z = GetParam();
    scene.walkAway();
    EXPECT_FALSE(scene.active(z.button));
    EXPECT_FALSE(z.atHand(scene.officer()));
    scene.walkTo(z.standAt);
    EXPECT_TRUE(scene.active(z.button));
    EXPECT_TRUE(z.atHand(scene.officer()));
    scene.walkAway();
    EXPECT_FALSE(scene.active(z.button));
    // For the motorbike forgotten is true, so the slot must read empty; for the street pet it is
    // false, so petid must still be 1 although the button has gone.
    EXPECT_EQ(z.atHand(scene.officer()), !z.forgotten);
}

INSTANTIATE_TEST_SUITE_P(
    Character, EntryZone,
    ::testing::Values(
        Zone{"PoliceCar", "PoliceCar/GetOutPos", "TpsCanvas/EnterCarButton",
             [](const CharStats& c) {
                 // A car is held in two places, the officer's OutPos and the physics package's
                 // active vehicle; both must be set.
                 return c.OutPos &&
                        carphysics::CarPhysics::current().activePlayerVehicle() != nullptr;
             }},
        Zone{"Motorbike", "PoliceBike/GetOutPosition", "TpsCanvas/EnterBikeButton",
             [](const CharStats& c) { return static_cast<bool>(c.OutPosOfBike); }},
        Zone{"Helicopter", "Helicopter/GetOutPosition", "TpsCanvas/EnterHelicopterButton",
             [](const CharStats& c) { return static_cast<bool>(c.OutPosOfHeli); }},
        Zone{"Boat", "BoatDock2", "TpsCanvas/EnterBoatButton",
             [](const CharStats& c) { return c.OutPosOfBoat && c.OutPosOfBoat->BoatId == 1; }},
        Zone{"StreetPet", "StreetPetTiger", "TpsCanvas/ChangePetButton",
             [](const CharStats& c) { return c.petid == 1; }, false},
        Zone{"SpareOfficer", "SpareOfficer2", "TpsCanvas/ChangeCharacterButton",
             [](const CharStats& c) { return c.CharacterID == 2; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two entry zones overlap at the car's door: the motorbike stands 1.5 m beyond it.
struct Overlap {
    const char* name;
    const char* enterButton;
    const char* exitButton;
    const char* ridden;
    const char* left;  // the vehicle not boarded
    const char* leftButton;
    const char* resetButton;  // the one the HUD of the vehicle ridden shows
};

void PrintTo(const Overlap& o, std::ostream* os) {
    *os << o.name;
}

class OverlappingZones : public InGameplay, public ::testing::WithParamInterface<Overlap> {
  protected:
    // Moves the body itself and takes its speed away, so that the vehicle does not carry its old
    // motion on from the new place.
    void teleport(GameObject& vehicle, Vector3 to) {
        auto* body = vehicle.getComponent<Rigidbody>();
        body->setPosition(to);
        body->setVelocity({});
        body->setAngularVelocity({});
    }
};

TEST_P(OverlappingZones, BoardingForgetsTheOtherVehicleAtHand) {
    const Overlap& o = GetParam();
    GameObject& door = scene.object("PoliceCar/GetOutPos");
    GameObject& car = scene.object("PoliceCar");
    // Unit vector from the car out through its door. The bike is set 1.5 m further along it,
    // beside the car rather than in it, so that the door's entry spot lies inside both zones.
    const Vector3 away = (door.transform().position() - car.transform().position()).normalized();
    GameObject& bike = scene.object("PoliceBike");
    teleport(bike, door.transform().position() + away * 1.5f + Vector3{0, 0.4f, 0});
    game.step(2);
    scene.walkTo("PoliceCar/GetOutPos");
    ASSERT_TRUE(scene.active("TpsCanvas/EnterCarButton"));
    ASSERT_TRUE(scene.active("TpsCanvas/EnterBikeButton"));

    ASSERT_TRUE(game.click(o.enterButton));
    game.step(1);
    GameObject& ridden = scene.object(o.ridden);
    GameObject& left = scene.object(o.left);
    // activeSelf reads the button's own flag, so a canvas hidden for the ride is not enough to
    // pass.
    EXPECT_FALSE(scene.object(o.leftButton).activeSelf());
    const bool boardedCar = std::string(o.ridden) == "PoliceCar";
    EXPECT_EQ(static_cast<bool>(scene.officer().OutPos), boardedCar);
    EXPECT_EQ(static_cast<bool>(scene.officer().OutPosOfBike), !boardedCar);
    EXPECT_EQ(scene.package().activePlayerVehicle(), boardedCar ? &scene.car() : nullptr);

    // Sixty metres on, RESET lifts what is ridden and nothing else: the car's at once, the
    // motorbike's with a push.
    const Vector3 far = ridden.transform().position() + Vector3{0, 0, 60};
    teleport(ridden, far);
    game.step(3);
    const float leftHeight = left.transform().position().y;
    const float riddenHeight = ridden.transform().position().y;
    ASSERT_TRUE(game.click(o.resetButton));
    if (boardedCar) {
        // Read with no step after the click: the car is raised 3 m by being placed there.
        EXPECT_NEAR(ridden.transform().position().y, riddenHeight + 3, 0.05f);
    } else {
        EXPECT_FALSE(scene.active("TopHud/ResetButton"));
        // A push needs frames to turn into height, so twelve steps pass before the bike must be
        // more than 1 m up.
        game.step(12);
        EXPECT_GT(ridden.transform().position().y, riddenHeight + 1);
    }
    EXPECT_LT(left.transform().position().y, leftHeight + 0.01f) << "the other one stays down";

    game.step(3);
    // Undoes the lift and its speed before the exit, so the officer gets off with the vehicle back
    // at its spot and its entry zone round him.
    teleport(ridden, far);
    game.step(2);
    ASSERT_TRUE(game.click(o.exitButton));
    game.step(3);
    EXPECT_FALSE(scene.active(o.leftButton)) << "the other vehicle stands 60 m away";
    EXPECT_TRUE(scene.active(o.enterButton));
    if (!boardedCar) {
        EXPECT_FALSE(scene.officer().OutPos);
        // Called directly, past the hidden button, to show that boarding itself finds no car once
        // OutPos is empty.
        gc->EnterAfterAd();
        EXPECT_FALSE(gc->inCar()) << "the distant car cannot be boarded";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Character, OverlappingZones,
    ::testing::Values(Overlap{"BoardingTheBike", "TpsCanvas/EnterBikeButton",
                              "VehicleHud/BikeCanvas/ExitBikeButton", "PoliceBike", "PoliceCar",
                              "TpsCanvas/EnterCarButton", "VehicleHud/BikeCanvas/BikeResetButton"},
                      Overlap{"BoardingTheCar", "TpsCanvas/EnterCarButton",
                              "VehicleHud/RccCanvas/ExitCarButton", "PoliceCar", "PoliceBike",
                              "TpsCanvas/EnterBikeButton", "TopHud/ResetButton"}),
    [](const auto& info) { return std::string(info.param.name); });

using Zones = InGameplay;

// What passes through the officer's volume while he stands at something, and leaves again.
enum class Passer {
    CameraZone,  // an untagged trigger, like a speed camera's, a bus bay's or a car park's
    PatrolCar,   // another police car, whose own entry zone comes and goes
};

struct Passing {
    const char* name;
    Zone at;
    Passer passer;
};

void PrintTo(const Passing& p, std::ostream* os) {
    *os << p.name;
}

class PassingBy : public InGameplay, public ::testing::WithParamInterface<Passing> {
  protected:
    // A volume of `size` at `where`, moved by hand as a kinematic body.
    GameObject& volume(Vector3 where, Vector3 size) {
        GameObject& o = game.world().createObject("Passer");
        o.transform().setPosition(where);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setIsTrigger(true);
        // Kinematic, so gravity and contacts leave it where moveTo puts it.
        o.addComponent<Rigidbody>().setIsKinematic(true);
        return o;
    }
    void moveTo(GameObject& o, Vector3 to) {
        o.getComponent<Rigidbody>()->setPosition(to);
        // Gives physics the frames in which to report the zones entered or left by the move.
        game.step(3);
    }
};

// The passer is brought over the officer and taken away again while he stands still. Its leaving
// must not empty a slot that another zone filled, yet his own walk out of that zone must still
// clear the button and any slot marked as forgotten.
TEST_P(PassingBy, OnlyLeavingItsOwnZoneForgetsWhatIsAtHand) {
    const Passing& p = GetParam();
    scene.walkTo(p.at.standAt);
    ASSERT_TRUE(scene.active(p.at.button));
    ASSERT_TRUE(p.at.atHand(scene.officer()));
    const Vector3 officer = gc->CharPlayer->transform().position();
    const Vector3 far = officer + Vector3{0, 200, 0};
    const bool atCar = std::string(p.at.name) == "PoliceCar";

    GameObject* passer = nullptr;
    switch (p.passer) {
        case Passer::CameraZone:
            passer = &volume(far, {12, 6, 30});
            moveTo(*passer, officer);
            break;
        case Passer::PatrolCar: {
            // Parked across the officer's back, its zone round him, its body clear of him.
            passer = &scene.object("SparePoliceCar");
            // Made kinematic so that it neither falls from 200 m up nor is pushed aside while
            // parked.
            passer->getComponent<Rigidbody>()->setIsKinematic(true);
            moveTo(*passer, officer + Vector3{0, 0, -2.9f});
            EXPECT_TRUE(scene.active("TpsCanvas/EnterCarButton")) << "the patrol car's zone";
            // The newcomer takes the slot even from the police car already at hand, which is why
            // its departure must hand the slot back below.
            EXPECT_EQ(scene.officer().OutPos.get(), &scene.stats("SparePoliceCar"));
            break;
        }
    }
    moveTo(*passer, far);
    EXPECT_TRUE(scene.active(p.at.button)) << "still at hand";
    EXPECT_TRUE(p.at.atHand(scene.officer()));
    if (p.passer == Passer::PatrolCar) {
        // At the police car the button stays on, now for that car; at the bike, helicopter or pet
        // it goes out with the patrol car's zone.
        EXPECT_EQ(scene.active("TpsCanvas/EnterCarButton"), atCar) << "only the car still beside";
        EXPECT_EQ(static_cast<bool>(scene.officer().OutPos), atCar);
    }
    if (atCar) {
        // The slot and the package must both name the original car again; a button alone could be
        // showing for the wrong one.
        EXPECT_EQ(scene.officer().OutPos.get(), &scene.stats("PoliceCar"));
        EXPECT_EQ(scene.package().activePlayerVehicle(), &scene.car("PoliceCar"));
        game.step(30);
        ASSERT_TRUE(game.click("TpsCanvas/EnterCarButton"));
        game.step(1);
        EXPECT_EQ(events.only("boarded"), std::vector<std::string>{"boarded Car"});
        EXPECT_EQ(scene.package().activePlayerVehicle(), &scene.car("PoliceCar"));
        return;
    }
    scene.walkAway();
    EXPECT_FALSE(scene.active(p.at.button)) << "its own zone left";
    EXPECT_EQ(p.at.atHand(scene.officer()), !p.at.forgotten);
}

// Stricter than the car's check in EntryZone: the package's active vehicle must be the very car in
// OutPos, since with a patrol car about a non-null vehicle could be the wrong one.
const Zone kAtCar{
    "PoliceCar", "PoliceCar/GetOutPos", "TpsCanvas/EnterCarButton", [](const CharStats& c) {
        return c.OutPos &&
               carphysics::CarPhysics::current().activePlayerVehicle() == c.OutPos->Player.get();
    }};
const Zone kAtBike{"Motorbike", "PoliceBike/GetOutPosition", "TpsCanvas/EnterBikeButton",
                   [](const CharStats& c) { return static_cast<bool>(c.OutPosOfBike); }};
const Zone kAtHeli{"Helicopter", "Helicopter/GetOutPosition", "TpsCanvas/EnterHelicopterButton",
                   [](const CharStats& c) { return static_cast<bool>(c.OutPosOfHeli); }};
const Zone kAtPet{"StreetPet", "StreetPetTiger", "TpsCanvas/ChangePetButton",
                  [](const CharStats& c) { return c.petid == 1; }, false};

INSTANTIATE_TEST_SUITE_P(
    Character, PassingBy,
    ::testing::Values(Passing{"CarInACameraZone", kAtCar, Passer::CameraZone},
                      Passing{"CarAndAPatrolCar", kAtCar, Passer::PatrolCar},
                      Passing{"BikeInACameraZone", kAtBike, Passer::CameraZone},
                      Passing{"BikeAndAPatrolCar", kAtBike, Passer::PatrolCar},
                      Passing{"HeliInACameraZone", kAtHeli, Passer::CameraZone},
                      Passing{"HeliAndAPatrolCar", kAtHeli, Passer::PatrolCar},
                      Passing{"PetInACameraZone", kAtPet, Passer::CameraZone},
                      Passing{"PetAndAPatrolCar", kAtPet, Passer::PatrolCar}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlocking also boards the car. The exit is then needed to stand in its zone a second time and
// see the ordinary enter button in place of the panel.
TEST_F(Zones, ALockedCarOffersTheUnlockInsteadAndIsUnlockedForTheRestOfTheScene) {
    PlayerStats& locked = scene.stats("LockedPoliceCar");
    ASSERT_TRUE(locked.Lock);
    scene.walkTo("LockedPoliceCar/GetOutPos");
    EXPECT_TRUE(scene.active("TpsCanvas/UnlockPanel"));
    EXPECT_FALSE(scene.active("TpsCanvas/EnterCarButton"));
    ASSERT_TRUE(game.click("TpsCanvas/UnlockPanel/UnlockButton"));
    EXPECT_FALSE(locked.Lock);
    EXPECT_FALSE(locked.CarUnlockObj->activeSelf());
    EXPECT_FALSE(scene.active("TpsCanvas/UnlockPanel"));
    EXPECT_TRUE(gc->inCar());
    EXPECT_EQ(scene.package().activePlayerVehicle(), &scene.car("LockedPoliceCar"));

    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/ExitCarButton"));
    game.step(3);
    EXPECT_TRUE(scene.active("TpsCanvas/EnterCarButton"));
    EXPECT_FALSE(scene.active("TpsCanvas/UnlockPanel"));
}

TEST_F(Zones, AnOutfitTakenFromTheStreetIsWornAndTheOldOneStandsThereInstead) {
    CharStats& officer = scene.officer();
    scene.walkTo("SpareOfficer2");
    ASSERT_TRUE(game.click("TpsCanvas/ChangeCharacterButton"));
    EXPECT_EQ(officer.characterRenderers[0]->sharedMaterial(), officer.CharacterMaterials[2]);
    EXPECT_FALSE(officer.AllDommyCharacters[2]->activeSelf());
    EXPECT_TRUE(officer.AllDommyCharacters[0]->activeSelf());
    EXPECT_TRUE(officer.AllDommyCharacters[1]->activeSelf());
}

TEST_F(Zones, EachPetChangeHidesTheNameBannerSixSecondsAfterItself) {
    CharStats& officer = scene.officer();
    officer.petid = 0;
    officer.ChangePet();
    EXPECT_EQ(officer._Name->text, "Buddy");
    game.runFor(3);
    scene.walkTo("StreetPetWolf");
    ASSERT_TRUE(game.click("TpsCanvas/ChangePetButton"));
    EXPECT_FALSE(officer.Pets[3]->activeSelf()) << "a guarded pet needs the advertisement";
    // The visit to the wolf left its id in petid, so the free pet's is put back; this second
    // change comes a little over 3 s after the first.
    officer.petid = 0;
    officer.ChangePet();
    EXPECT_TRUE(officer.PetName->activeSelf());
    // The first change's hide is due 6 s after it, the second's some 3 s later. This wait ends
    // just past the first, so a banner already off shows that the second change did not put off
    // the earlier hide.
    game.runFor(3.1);
    EXPECT_FALSE(officer.PetName->activeSelf()) << "the first change's hide";
}

TEST_F(Zones, WithoutTheAdvertisingFacadeAGuardedPetStaysInTheStreet) {
    CharStats& officer = scene.officer();
    // Two attempts, because with the facade a second choice of a guarded pet can be granted for
    // free; without it the repeat changes nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        officer.petid = 1;
        officer.ChangePet();
        EXPECT_FALSE(officer.Pets[1]->activeSelf());
        EXPECT_TRUE(officer.Pets[0]->activeSelf());
    }
    officer.ChangePetMobile(2);
    EXPECT_FALSE(officer.Pets[2]->activeSelf());
}

}  // namespace
}  // namespace bl::test
