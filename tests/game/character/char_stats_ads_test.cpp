/*
 * Makes the officer's pet, car and repair choices with the ad facade present, and checks which
 * kind of ad each asks for, what is granted and which events are reported. Choices go through
 * choosePet or clicks on the scene's buttons, and watch() then lets the requested ad play. An
 * expectation placed before watch() therefore shows what the player has while the video is still
 * owed. AdsAboard runs one boarding and leaving sequence over a table of vehicles.
 */
#include <gtest/gtest.h>

#include "game/state/save_data.h"
#include "tests/game/gameplay/gameplay_ads_fixture.h"

namespace bl::test {

using game::ADType;
using game::CharStats;
using game::PlayerStats;
namespace {

// The officer in the gameplay scene with the ad facade.
class WithAds : public InGameplayWithAds {
  protected:
    void SetUp() override {
        InGameplayWithAds::SetUp();
        officer = &scene.officer();
    }
    bool withPet(int id) { return officer->Pets[static_cast<std::size_t>(id)]->activeSelf(); }
    // Each pet's ball-throw button shows exactly while that pet walks with the officer, and the
    // street pet's choose button has gone.
    void expectThrowButtonsFollowThePets() {
        // Buttons and pets are paired by index, so a button left on for the previous pet fails
        // here as surely as one missing for the new pet.
        for (std::size_t i = 0; i < officer->Pets.size(); ++i)
            EXPECT_EQ(officer->Pets_btn[i]->activeSelf(), officer->Pets[i]->activeSelf()) << i;
        EXPECT_FALSE(officer->ChangePetBtn->activeSelf());
    }
    // As at a street pet, whose zone shows the choose button.
    void choosePet(int id) {
        // Shown first so that the check for a hidden choose button proves ChangePet put it away,
        // not that it was off all along. The id must be set before ChangePet, which takes no
        // argument.
        officer->ChangePetBtn->setActive(true);
        officer->petid = id;
        officer->ChangePet();
    }

    CharStats* officer = nullptr;
};

// Pet 3 is earned first so that the free one has a pet to replace: afterwards 3 is back in the
// street, 0 is gone from it, and 0 needed no watch().
TEST_F(WithAds, TheFreePetComesAtOnceWithAnInterstitial) {
    choosePet(3);
    watch();
    choosePet(0);
    EXPECT_TRUE(withPet(0));
    expectThrowButtonsFollowThePets();
    EXPECT_FALSE(officer->DemoPets[0]->activeSelf());
    EXPECT_TRUE(officer->DemoPets[3]->activeSelf());
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_TRUE(game.logged("petid: 0"));
}

// Both ad sources are set to close early, so the outcome is the same whichever serves the video.
// The first choice grants nothing even after the ad has gone; the second grants the pet with no
// watch() in between.
TEST_F(WithAds, AGuardedPetCostsAVideoOnceEvenWhenTheFirstIsClosedEarly) {
    mediationAnswers->settings.closeEarly = true;
    networkAnswers->settings.closeEarly = true;
    choosePet(1);
    EXPECT_TRUE(asked(ADType::Rewarded));
    EXPECT_FALSE(withPet(1));
    watch();
    EXPECT_FALSE(withPet(1)) << "no reward for a video closed early";
    choosePet(1);
    EXPECT_TRUE(withPet(1)) << "the second choice is free";
    EXPECT_FALSE(ads->AdYetToDisplayed);
}

TEST_F(WithAds, AGuardedPetWatchedToTheEndIsGranted) {
    choosePet(2);
    EXPECT_FALSE(withPet(2));
    watch();
    EXPECT_TRUE(withPet(2));
    EXPECT_FALSE(withPet(0));
    expectThrowButtonsFollowThePets();
    EXPECT_FALSE(officer->DemoPets[2]->activeSelf());
    EXPECT_EQ(officer->_Name->text, "Croc");
    EXPECT_EQ(journal->countOf("Pet_Env_NameCroc", "cloud"), 1u);
}

TEST_F(WithAds, APetWithoutABannerIdStillReportsItsName) {
    // With no name to join on, the event is the bare prefix Pet_Env_Name, where the Croc's was
    // Pet_Env_NameCroc. The loop looks at every pet, since none may be walking with the officer
    // after this choice.
    choosePet(8);
    EXPECT_FALSE(officer->PetName->activeSelf());
    EXPECT_EQ(journal->countOf("Pet_Env_Name", "cloud"), 1u);
    for (const auto& pet : officer->Pets)
        EXPECT_FALSE(pet->activeSelf());
}

TEST_F(WithAds, APetFromThePhoneComesOnlyAfterItsVideo) {
    officer->ChangePetMobile(3);
    EXPECT_TRUE(asked(ADType::Rewarded));
    EXPECT_FALSE(withPet(3));
    watch();
    EXPECT_TRUE(withPet(3));
    expectThrowButtonsFollowThePets();
    EXPECT_TRUE(officer->DemoPets[3]->activeSelf()) << "the street pets stay";
    EXPECT_EQ(officer->_Name->text, "Wolf");
    EXPECT_EQ(journal->countOf("Pet_Mbl_NameWolf", "cloud"), 1u);
}

// No watch() stands between the click and the checks: the interstitial accompanies the unlock and
// is not its price.
TEST_F(WithAds, UnlockingACarAsksForAnInterstitialAndUnlocksAtOnce) {
    scene.walkTo("LockedPoliceCar/GetOutPos");
    ASSERT_TRUE(game.click("TpsCanvas/UnlockPanel/UnlockButton"));
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_TRUE(scene.controller().inCar());
    EXPECT_EQ(journal->countOf("Car_Unlock_Through_Ad", "cloud"), 1u);
}

TEST_F(WithAds, RepairingForAnAdAsksForTheInterstitialAndRepairsAtOnce) {
    game.runFor(1.1);
    scene.walkTo("PoliceCar/GetOutPos");
    // Boards without the enter button, whose click asks for an interstitial of its own and would
    // blur the check on the repair button's.
    scene.controller().EnterAfterAd();
    PlayerStats& car = scene.stats();
    car.Currenthealth = -5;
    scene.health().Checker();
    ASSERT_TRUE(scene.health().RepairPanel->activeSelf());
    ASSERT_TRUE(game.click("GameDialogues/RepairPanel/Box/RepairOnAddButton"));
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_FLOAT_EQ(car.Currenthealth, 100);
    EXPECT_FALSE(scene.health().RepairPanel->activeSelf());
}

// Each vehicle's buttons: the ad each asks for and the events each reports to each service.
struct AdRide {
    const char* name;
    const char* boardAt;
    const char* enterButton;
    const char* enterEvent;  // sent to both services
    const char* exitButton;
    const char* exitEvent;  // sent to both services
    const char* leftEvent;  // the cloud's own event on leaving, or null
};

void PrintTo(const AdRide& r, std::ostream* os) {
    *os << r.name;
}

// Mixes in WithParamInterface because WithAds is already a test fixture; TestWithParam would bring
// in a second ::testing::Test base.
class AdsAboard : public WithAds, public ::testing::WithParamInterface<AdRide> {};

TEST_P(AdsAboard, EnteringShowsAnInterstitialLeavingTheSecondOneAndEveryButtonIsReported) {
    const AdRide& r = GetParam();
    scene.walkTo(r.boardAt);
    ASSERT_TRUE(game.click(r.enterButton));
    game.step(1);
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_EQ(journal->countOf(r.enterEvent, "cloud"), 1u);
    EXPECT_EQ(journal->countOf(r.enterEvent, "game"), 1u);
    watch();
    game.runFor(ads->adCooldown);  // game time: the next interstitial may come
    ASSERT_TRUE(game.click(r.exitButton));
    // Leaving asks for a different ad type, so the interstitial shown on entry cannot satisfy this
    // check.
    EXPECT_TRUE(asked(ADType::AdmobInterstitial2));
    EXPECT_EQ(journal->countOf(r.exitEvent, "cloud"), 1u);
    EXPECT_EQ(journal->countOf(r.exitEvent, "game"), 1u);
    if (r.leftEvent) {
        EXPECT_EQ(journal->countOf(r.leftEvent, "cloud"), 1u);
        EXPECT_EQ(journal->countOf(r.leftEvent, "game"), 0u);
    }
    // Getting in and out must not count as starting the gameplay again.
    EXPECT_EQ(journal->countOf("Gameplay_Started", "cloud"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Character, AdsAboard,
    ::testing::Values(
        AdRide{"PoliceCar", "PoliceCar/GetOutPos", "TpsCanvas/EnterCarButton", "GP_Car_Enter_Btn",
               "VehicleHud/RccCanvas/ExitCarButton", "GP_Car_Exit_Btn", "Car_Exit"},
        AdRide{"Motorbike", "PoliceBike/GetOutPosition", "TpsCanvas/EnterBikeButton",
               "GP_Bike_Enter_Free_Btn", "VehicleHud/BikeCanvas/ExitBikeButton", "GP_Bike_Exit_Btn",
               "Bike_Exit"},
        AdRide{"Helicopter", "Helicopter/GetOutPosition", "TpsCanvas/EnterHelicopterButton",
               "GP_Helicopter_Enter_Btn", "VehicleHud/HelicopterCanvas/ExitHelicopterButton",
               "GP_Helicopter_Exit_Btn", nullptr},
        AdRide{"Boat", "BoatDock3", "TpsCanvas/EnterBoatButton", "GP_Boat_Enter_Free_Btn",
               "VehicleHud/BoatCanvas/ExitBoatButton", "GP_Boat_Exit_Free_Btn", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
