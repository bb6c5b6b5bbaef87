#pragma once

#include <string>

#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/mission_cut_scenes.h"
#include "game/gameplay/mission_results.h"
#include "game/rewards/ads_timer_manager.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/state/save_data.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::ADType;
using game::AutoAdWithSpin;
using game::CrimeMissions;
using game::GameController;
using game::MissionCutScenes;
using game::MissionResults;

// The gameplay scene with the ad facade (every unit filled) and both analytics services, as a
// player meets the missions: the offer clock, the crime missions, the results and the end
// scenes. The opening cut scene has been seen.
class MissionsTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        startedFacade();
        game.world().dontDestroyOnLoad(ads->gameObject());
        scene.store().setInt("FirstTimeInLife", 1);
        scene.build();
        gc = &scene.controller();
        GameObject& hub = gc->gameObject();
        offers = hub.getComponent<AutoAdWithSpin>();
        missions = hub.getComponent<CrimeMissions>();
        results = hub.getComponent<MissionResults>();
        cut = hub.getComponent<MissionCutScenes>();
    }

    double now() { return game.engine().time().time(); }
    // Runs until `seconds` of game time have passed (frozen spells behind ads do not count).
    void runGameTime(double seconds) {
        const double end = now() + seconds;
        for (int guard = 0; now() < end - 1e-6 && guard < 100000; ++guard)
            game.step(1);
    }
    // Lets a full-screen ad and its loading panel go by: the game runs at `scale` again.
    void pastTheAd(float scale = 1) {
        for (int guard = 0; guard < 4000 && (panelUp() || adShowing() || timeScale() != scale);
             ++guard)
            game.step(1);
    }
    bool asked(ADType type) { return ads->AdYetToDisplayed && ads->AdTypeToCall == type; }
    std::size_t logged(const char* event, const std::string& service = "") {
        return journal->countOf(event, service);
    }
    int coins() { return scene.store().getInt("coins"); }
    int mission() { return scene.store().getInt("MissionRandomValue"); }
    // Offers mission m as the clock would and accepts it; the interstitial goes by.
    void acceptMission(int m) {
        scene.store().setInt("MissionRandomValue", m);
        missions->records[static_cast<std::size_t>(m)].panel->setActive(true);
        missions->Accept(m);
        pastTheAd();
    }
    // The getaway car of the running chase, or null.
    GameObject* getaway() {
        return gc->CurrentLevelClone
                   ? gc->CurrentLevelClone->transform().find("GetawayCar")
                         ? &gc->CurrentLevelClone->transform().find("GetawayCar")->gameObject()
                         : nullptr
                   : nullptr;
    }

    GameplayScene scene{game};
    GameController* gc = nullptr;
    AutoAdWithSpin* offers = nullptr;
    CrimeMissions* missions = nullptr;
    MissionResults* results = nullptr;
    MissionCutScenes* cut = nullptr;
};

}  // namespace bl::test
