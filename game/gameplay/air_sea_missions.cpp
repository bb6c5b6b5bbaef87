/*
 * Starts and declines the helicopter and boat missions. The three accept handlers funnel into
 * begin, which checks the stored mission number and the vehicle before it touches the level, then
 * borrows the clock and hold of CrimeMissions. The three decline handlers funnel into decline,
 * which runs a twin and then asks for an ad. The mission number is read from CrimeMissions and not
 * passed in, so it must be stored before a handler runs.
 */
#include "game/gameplay/air_sea_missions.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/services/analytics.h"
#include "game/state/gameplay_events.h"
#include "game/state/show.h"
#include "game/state/sound_manager.h"
#include "packages/minimap/minimap_route.h"

namespace game {

void AirSeaMissions::start() {
    // A handler set beforehand is kept; the shared instance is only the fallback.
    if (!handler) handler = AdsManager::Instance;
}

void AirSeaMissions::HelicopterMissions() {
    begin(Kind::Helicopter);
}

void AirSeaMissions::HelicopterChaseMissions() {
    begin(Kind::HelicopterChase);
}

void AirSeaMissions::BoatMissions() {
    begin(Kind::Boat);
}

// Start shared by the three kinds. The checks come first: until they pass, no level is created and
// PlayingMission is not set.
void AirSeaMissions::begin(Kind kind) {
    if (!game || !missions) return;
    GameController& g = *game;
    CrimeMissions& c = *missions;
    const int m = c.missionNumber();
    const bool boat = kind == Kind::Boat;
    // Guards against a button that does not match the stored number: number 21 passes for a boat,
    // but is logged and refused for either helicopter kind.
    if ((boat && !isBoat(m)) || (!boat && !isHelicopter(m))) {
        bl::logError("AirSeaMissions: mission ", m, " is not a ", boat ? "boat" : "helicopter",
                     " mission");
        return;
    }
    // The restart skips the switch, so the test below refuses it unless the player is already in
    // the helicopter.
    if (kind != Kind::HelicopterChase) c.SwitchMissions();
    if (boat ? !g.InBoat() : !g.InHelicopter()) {
        bl::logWarning("AirSeaMissions: not in the ", boat ? "boat" : "helicopter", "; mission ", m,
                       " does not start");
        return;
    }
    g.LevelInstantiate();
    if (kind == Kind::Helicopter) show(g.HelicopterCanvas, false);
    if (boat) show(g.BoatCanvas, false);
    // The same flag that startCrime sets from a mission's arrest rule; these missions have no
    // arrest.
    g.misionNumber = false;
    show(c.Arrests, false);
    show(c.Helicopter, false);  // no escort over an air or sea mission
    engine().time().setTimeScale(1);
    // Passing true makes the countdown start when the hold ends. The hold's end also brings back
    // the helicopter or boat canvas hidden above.
    c.startClockAndHold(true);
    g.PlayingMission = true;
    show(c.records[static_cast<std::size_t>(m)].panel, false);
    show(c.MissionStatObj, true);
    if (c.MissionTarget) {
        c.MissionTarget->text =
            kind == Kind::HelicopterChase ? "DESTROY ENEMIES" : "DESTROY ENEMYS";
    }
    show(g.HeliCollectables, false);
    if (kind == Kind::Helicopter) show(g.HelicopterExitBtn, false);
    if (boat) show(g.BoatExitBtn, false);
    show(g.ShowTime, true);
    if (g.Route && g.CurrentLevelClone) {
        bl::Transform& level = g.CurrentLevelClone->transform();
        // The route aims at the fleeing car if the level has one, then at the object named Target,
        // and last at the level's root, so there is a destination in each case.
        bl::Transform* target = level.find("FleeingCar");
        if (!target) target = level.find("Target");
        g.Route->destination = target ? &target->gameObject() : g.CurrentLevelClone.get();
        g.Route->startRoute();
    }
    if (SoundManager::instance) SoundManager::instance->callOff();
    if (handler) handler->ShowInterstitialWithLoading();
    // A restart did not come from an offer, so the offers are left alone.
    if (kind != Kind::HelicopterChase && offers) offers->AcceptAndDeclineMissions();
    GameplayEvents::of(engine()).missionStarted.invoke({m});
    namespace ev = AnalyticsEvents;
    Analytics::Log(kind == Kind::Helicopter        ? ev::GP_Accept_Helicopter_Missions
                   : kind == Kind::HelicopterChase ? ev::GP_Accept_Helicopter_Chase_Missions
                                                   : ev::GP_Accept_Boat_Missions_Btn);
}

// Clears an offer without ad or event. The range test is needed because nothing on the decline
// path has checked the stored number, and it indexes the records. With allPanels false, as for the
// chase twin, only MissionBack is called on the offers.
void AirSeaMissions::declineTwin(bool allPanels) {
    if (missions) {
        const int m = missions->missionNumber();
        if (m >= 0 && m < CrimeMissions::kMissionCount)
            show(missions->records[static_cast<std::size_t>(m)].panel, false);
    }
    if (offers) {
        if (allPanels) offers->AcceptAndDeclineMissions();
        offers->MissionBack();
    }
    if (SoundManager::instance) SoundManager::instance->callOff();
}

// Shared body of the decline buttons, with the twin passed as a member pointer. The twin runs
// before the ad is requested, so the offer is cleared even when there is no ad handler.
void AirSeaMissions::decline(void (AirSeaMissions::*twin)(), const AnalyticsEvent& event) {
    engine().time().setTimeScale(1);
    (this->*twin)();
    if (handler) handler->ShowAdmobInterstitial2WithLoading();
    Analytics::Log(event);
}

void AirSeaMissions::DeclineHelicopterMissions() {
    decline(&AirSeaMissions::DeclineHelicopterMissionsAfetrAd,
            AnalyticsEvents::GP_Decline_Helicopter_Missions);
}

void AirSeaMissions::DeclineHelicopterChaseMissions() {
    decline(&AirSeaMissions::DeclineHelicopterChaseMissionsAfetrAd,
            AnalyticsEvents::GP_Decline_Helicopter_Chase_Missions);
}

void AirSeaMissions::DeclineBoatMissions() {
    decline(&AirSeaMissions::DeclineBoatMissionsAfetrAd,
            AnalyticsEvents::GP_Decline_Boat_Missions_Btn);
}

void AirSeaMissions::DeclineHelicopterMissionsAfetrAd() {
    declineTwin(true);
}

void AirSeaMissions::DeclineHelicopterChaseMissionsAfetrAd() {
    declineTwin(false);
}

void AirSeaMissions::DeclineBoatMissionsAfetrAd() {
    declineTwin(true);
}

}  // namespace game
