#include <gtest/gtest.h>

#include "game/state/save_data.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {
namespace {

// The gameplay scene with the ad facade the start-up scene leaves behind.
class WithAds : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        startedFacade();
        game.world().dontDestroyOnLoad(ads->gameObject());
        scene.build();
        officer = &scene.officer();
    }
    // A full-screen request is waiting behind the loading panel.
    bool asked(ADType type) { return ads->AdYetToDisplayed && ads->AdTypeToCall == type; }
    // Lets the pending advertisement play out.
    void watch() { game.runFor(AdsManager::kOnDemandRewardedWait + kShow + 2); }
    bool withPet(int id) { return officer->Pets[static_cast<std::size_t>(id)]->activeSelf(); }
    void choosePet(int id) {
        officer->petid = id;
        officer->ChangePet();
    }

    GameplayScene scene{game};
    CharStats* officer = nullptr;
};

TEST_F(WithAds, TheFreePetComesAtOnceWithAnInterstitial) {
    choosePet(3);
    watch();
    choosePet(0);
    EXPECT_TRUE(withPet(0));
    EXPECT_FALSE(officer->DemoPets[0]->activeSelf());
    EXPECT_TRUE(officer->DemoPets[3]->activeSelf());
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_TRUE(game.logged("petid: 0"));
}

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
    EXPECT_FALSE(officer->DemoPets[2]->activeSelf());
    EXPECT_EQ(officer->_Name->text, "Croc");
    EXPECT_EQ(journal->countOf("Pet_Env_NameCroc", "cloud"), 1u);
}

TEST_F(WithAds, APetWithoutABannerIdStillReportsItsName) {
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
    EXPECT_TRUE(officer->DemoPets[3]->activeSelf()) << "the street pets stay";
    EXPECT_EQ(officer->_Name->text, "Wolf");
    EXPECT_EQ(journal->countOf("Pet_Mbl_NameWolf", "cloud"), 1u);
}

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

TEST_F(WithAds, EnteringTheCarShowsAnInterstitialAndEveryButtonIsReported) {
    scene.enterCar();
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_EQ(journal->countOf("GP_Car_Enter_Btn", "cloud"), 1u);
    EXPECT_EQ(journal->countOf("GP_Car_Enter_Btn", "game"), 1u);
    watch();
    game.runFor(ads->adCooldown);  // game time: the next interstitial may come
    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/ExitCarButton"));
    EXPECT_TRUE(asked(ADType::AdmobInterstitial2));
    EXPECT_EQ(journal->countOf("Car_Exit", "cloud"), 1u);
    EXPECT_EQ(journal->countOf("Car_Exit", "game"), 0u);
    EXPECT_EQ(journal->countOf("Gameplay_Started", "cloud"), 1u);
}

}  // namespace
}  // namespace bl::test
