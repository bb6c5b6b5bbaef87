/*
 * Sends events through the static Analytics calls and the FireBase_Event component and checks what
 * reaches the cloud and game services. Both services write to one journal, whose entries carry the
 * service name, so a test can check routing, counts and the order between services. The catalogue
 * tests at the end need no running game: they check the names, their targets and the functions
 * that build names from parts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/services/analytics.h"
#include "game/services/analytics_events.h"
#include "game/services/fire_base_event.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/event_journal.h"
#include "packages/analytics/game_analytics.h"
#include "tests/support/headless_game.h"

namespace {

using game::Analytics;
using game::AnalyticsEvent;
namespace AnalyticsEvents = game::AnalyticsEvents;
using game::EventTarget;
using game::FireBase_Event;

using bl::test::HeadlessGame;

class Events : public ::testing::Test {
  protected:
    HeadlessGame game;
    // One journal is shared by both services. With one each, the order of a cloud event and a game
    // event could not be compared.
    std::shared_ptr<bl::analytics::EventJournal> journal =
        std::make_shared<bl::analytics::EventJournal>();

    void SetUp() override {
        bl::Engine& e = game.engine();
        e.addSystem(std::make_unique<bl::analytics::CloudAnalytics>(
            e, bl::analytics::EventOutputs{journal, {}}));
        e.addSystem(std::make_unique<bl::analytics::GameAnalytics>(
            e, bl::analytics::EventOutputs{journal, {}}));
    }
    // Returns a count and not a yes or no, so an event sent twice to the same service fails a test
    // that expects 1.
    std::size_t sent(const std::string& name, const std::string& service) {
        return journal->countOf(name, service);
    }
    // The component belongs to the game world, so the reference is good only while its object
    // lives. The step lets it start, which is when game analytics is initialised; events logged
    // through it come after that.
    FireBase_Event& utility() {
        auto& f = game.world().createObject("FireBase_Event").addComponent<FireBase_Event>();
        game.step();
        return f;
    }
};

TEST_F(Events, AButtonEventReachesBothServicesUnderItsName) {
    Analytics::Log(AnalyticsEvents::GP_Car_Enter_Btn);
    EXPECT_EQ(sent("GP_Car_Enter_Btn", "cloud"), 1u);
    EXPECT_EQ(sent("GP_Car_Enter_Btn", "game"), 1u);
}

// The play button has two catalogue entries, one for each service. Both must be logged, and each
// must stay out of the other service.
TEST_F(Events, ThePlayButtonSendsDifferentNamesToEachService) {
    Analytics::Log(AnalyticsEvents::MM_Play_Click);
    Analytics::Log(AnalyticsEvents::MM_Play_Btn_Click);
    EXPECT_EQ(sent("MM_Play_Click", "cloud"), 1u);
    EXPECT_EQ(sent("MM_Play_Click", "game"), 0u);
    EXPECT_EQ(sent("MM_Play_Btn_Click", "game"), 1u);
    EXPECT_EQ(sent("MM_Play_Btn_Click", "cloud"), 0u);
}

TEST_F(Events, CloudOnlyEventsStayOffTheGameService) {
    // The constant is written with underscores, but the name that is sent has spaces: "Cash object
    // Collect".
    Analytics::Log(AnalyticsEvents::Cash_object_Collect);
    // DayClaim returns a pointer that is null outside days 1 to 7, so it may be dereferenced here
    // only because 3 is in range.
    Analytics::Log(*AnalyticsEvents::DayClaim(3));
    EXPECT_EQ(sent("Cash object Collect", "cloud"), 1u);
    EXPECT_EQ(sent("DR_Day_3_Claim", "cloud"), 1u);
    EXPECT_EQ(journal->events("game").size(), 0u);
}

TEST_F(Events, APassedNameOutsideTheCatalogueIsSentWithAWarning) {
    Analytics::LogBoth("MM_Setting_Btn");
    // This check has to come before the unknown name is sent, because it looks for the general
    // warning text. The two names differ by one letter: Setting is in the catalogue, Settings is
    // not.
    EXPECT_FALSE(game.logged("is not in the event catalogue"));
    Analytics::LogBoth("MM_Settings_Btn");
    EXPECT_TRUE(game.logged("\"MM_Settings_Btn\" is not in the event catalogue"));
    // The warning doesn't hold the event back; the unknown name is still delivered.
    EXPECT_EQ(sent("MM_Settings_Btn", "cloud"), 1u);
}

TEST_F(Events, WithoutTheServicesNothingFails) {
    // A second game without analytics services. Log takes no engine argument, so the empty journal
    // also shows that the event didn't go to the services of the fixture's game.
    HeadlessGame bare;
    Analytics::Log(AnalyticsEvents::GP_Resume_Btn);
    EXPECT_EQ(journal->count(), 0u);
}

TEST_F(Events, LogFbEventSendsTheCloudEventThenTheDesignEvent) {
    FireBase_Event& f = utility();
    EXPECT_TRUE(game.logged("game analytics: initialised"));
    f.Log_FB_Event("GP_Resume_Btn");
    auto all = journal->events();
    // An assertion, because the lines below index the first two entries and must not run on a
    // shorter list.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].service, "cloud");
    EXPECT_EQ(all[1].service, "game");
    EXPECT_EQ(all[1].fields["type"].asString(), "design");
    EXPECT_TRUE(game.logged("Design event logged: GP_Resume_Btn"));
}

// Names are built as the event kind, the mode, "Level" and the number, so "Race" and 3 give
// LevelStarted_Race_Level_3. A pause goes to the cloud service alone, while the start also reaches
// the game service.
TEST_F(Events, LevelProgressionNamesJoinModeAndLevel) {
    FireBase_Event& f = utility();
    f.MissionOrLevelStartedEventLog("Race", 3);
    f.MissionOrLevelFailEventLog("Race", 3);
    f.MissionOrLevelCompletedEventLog("Race", 3);
    f.MissionOrLevelPauseEventLog("Race", 3);
    EXPECT_EQ(sent("LevelStarted_Race_Level_3", "cloud"), 1u);
    EXPECT_EQ(sent("LevelStarted_Race_Level_3", "game"), 1u);
    EXPECT_EQ(sent("LevelFail_Race_Level_3", "game"), 1u);
    EXPECT_EQ(sent("LevelComplete_Race_Level_3", "cloud"), 1u);
    EXPECT_EQ(sent("LevelPaused_Race_Level_3", "cloud"), 1u);
    EXPECT_EQ(sent("LevelPaused_Race_Level_3", "game"), 0u);
    auto progressions = journal->events("game");
    // Entries stand in the order of the calls, so indexes 0, 1 and 2 are the start, the fail and
    // the completion. The pause adds no entry here.
    EXPECT_EQ(progressions[0].fields["status"].asString(), "Start");
    EXPECT_EQ(progressions[1].fields["status"].asString(), "Fail");
    EXPECT_EQ(progressions[2].fields["status"].asString(), "Complete");
}

TEST_F(Events, ProgressionEventsUseOneTwoOrThreeLevels) {
    FireBase_Event& f = utility();
    using bl::analytics::ProgressionStatus;
    // The first empty level ends the name: with the second one empty, the third is dropped
    // although it has text, and "City" is sent alone. The next two calls give City:Race and
    // City:Race:3.
    f.LogProgressionEvent(ProgressionStatus::Start, "City", "", "ignored", 0);
    f.LogProgressionEvent(ProgressionStatus::Complete, "City", "Race", "", 10);
    f.LogProgressionEvent(ProgressionStatus::Fail, "City", "Race", "3", 20);
    EXPECT_TRUE(game.logged("Progression event logged: Start City with score 0"));
    EXPECT_TRUE(game.logged("Progression event logged: Complete City:Race with score 10"));
    EXPECT_TRUE(game.logged("Progression event logged: Fail City:Race:3 with score 20"));
    EXPECT_EQ(sent("City", "game"), 1u);
    EXPECT_EQ(sent("City:Race", "game"), 1u);
    EXPECT_EQ(sent("City:Race:3", "game"), 1u);
}

// ---------------------------------------------------------------------------------------------
// The catalogue.

TEST(EventCatalogue, HoldsEveryNameOnceWithItsIrregularSpellings) {
    std::set<std::string> names;
    for (const AnalyticsEvent* e : AnalyticsEvents::all()) {
        // insert returns false in second when the name is already in the set, so the message names
        // the duplicate.
        EXPECT_TRUE(names.insert(e->name).second) << "twice: " << e->name;
    }
    // The exact size of the catalogue. It must be changed together with the catalogue when an
    // event is added or removed.
    EXPECT_EQ(names.size(), 152u);
    // These spellings are the names as they are sent. Tidying one up in the catalogue would start
    // a new event under another name, so the test holds them as they are.
    for (const char* irregular :
         {"Accept_Mission_Speen_150", "GP_Heli_Refil_On_Add_Btn", "Police_Car_Ramp_Insit",
          "Cash object Collect", "GP_Mobile_Spawan_Helicopter", "Decline_speed_250"}) {
        EXPECT_TRUE(names.count(irregular)) << irregular;
    }
}

TEST(EventCatalogue, HoldsTheMotorbikeEventsOfTheBikesHud) {
    for (const char* name : {"GP_Bike_Jump_Value_Btn", "GP_Rest_Bike_Btn", "GP_Bike_Siren_Btn",
                             "GP_Bike_Nos_Pressed_Btn"}) {
        const AnalyticsEvent* e = AnalyticsEvents::find(name);
        // find gives null for an unknown name, so the test has to stop here before it reads the
        // target.
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->target, EventTarget::Both);
    }
}

// Pet names follow their prefix with no separator, while level names are joined with underscores.
// DayClaim and VehicleFromPhone look up fixed entries and return null when there is none, as for
// days 0 and 8 or "Bike2".
TEST(EventCatalogue, BuildsNamesFromTheirParts) {
    EXPECT_EQ(AnalyticsEvents::PetEnvName("Rex"), "Pet_Env_NameRex");
    EXPECT_EQ(AnalyticsEvents::PetMblName("Rex"), "Pet_Mbl_NameRex");
    EXPECT_EQ(AnalyticsEvents::LevelStarted("Race", 3), "LevelStarted_Race_Level_3");
    EXPECT_STREQ(AnalyticsEvents::DayClaim(1)->name, "DR_Day_1_Claim");
    EXPECT_STREQ(AnalyticsEvents::DayClaim(7)->name, "DR_Day_7_Claim");
    EXPECT_EQ(AnalyticsEvents::DayClaim(0), nullptr);
    EXPECT_EQ(AnalyticsEvents::DayClaim(8), nullptr);
    EXPECT_STREQ(AnalyticsEvents::VehicleFromPhone("Car9")->name, "Car9");
    EXPECT_STREQ(AnalyticsEvents::VehicleFromPhone("Bike1")->name, "Bike1");
    EXPECT_EQ(AnalyticsEvents::VehicleFromPhone("Bike2"), nullptr);
    // isKnown also accepts names built from parts, but a prefix needs something after it:
    // "Pet_Env_NameRex" is known, "Pet_Env_Name" alone is not.
    EXPECT_TRUE(AnalyticsEvents::isKnown("Pet_Env_NameRex"));
    EXPECT_TRUE(AnalyticsEvents::isKnown("LevelPaused_Race_Level_3"));
    EXPECT_FALSE(AnalyticsEvents::isKnown("Pet_Env_Name"));
    EXPECT_FALSE(AnalyticsEvents::isKnown("mm_play_click")) << "names are case-sensitive";
}

// The target stored in an entry decides where Log sends it, so a wrong mark here would lose an
// event on one service or add it to the other.
TEST(EventCatalogue, CloudOnlyAndGameOnlyNamesAreMarked) {
    EXPECT_EQ(AnalyticsEvents::MM_Play_Click.target, EventTarget::Cloud);
    EXPECT_EQ(AnalyticsEvents::MM_Play_Btn_Click.target, EventTarget::Game);
    EXPECT_EQ(AnalyticsEvents::On_Click_Spin_pressed.target, EventTarget::Cloud);
    EXPECT_EQ(AnalyticsEvents::RemoveAdsFor15minutes.target, EventTarget::Cloud);
    EXPECT_EQ(AnalyticsEvents::ad_impression.target, EventTarget::Cloud);
    EXPECT_EQ(AnalyticsEvents::Main_Menu_To_Spin_Btn.target, EventTarget::Both);
}

}  // namespace
