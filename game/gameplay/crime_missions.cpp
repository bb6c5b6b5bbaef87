/*
 * Takes a mission from its offer to the moment the vehicle is released. Accept and Decline route a
 * number to an attached MissionPlay, to the air and sea missions or to the crime table. For a
 * crime, startCrime puts the officer in the right vehicle, creates the level, places things and
 * calls beginTimedMission, which sets the clock and holds the vehicle; PlayNowSPEEDthree ends the
 * hold. The steps share the GameController's state, and the order matters: the vehicle is settled
 * before the level exists, and the level exists before the chase is set up.
 */
#include "game/gameplay/crime_missions.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/air_sea_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_cut_scenes.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/place_at.h"
#include "game/objectives/helicopter_follow.h"
#include "game/objectives/parking_andchasing.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/services/analytics.h"
#include "game/state/boat_handler.h"
#include "game/state/gameplay_events.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "game/state/sound_manager.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/helicopter_stats.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/carphysics/waypoint_container.h"
#include "packages/minimap/minimap_route.h"

namespace game {

namespace cp = bl::carphysics;

namespace {

// How each crime mission runs, by mission number.
struct CrimeRule {
    // Matched by value, not by position in the table, since the numbers have gaps.
    int number;
    bool countdown;    // the 300-s countdown runs (the bank robbery cannot time out)
    bool arrest;       // ends in an arrest; else at a place
    bool escort;       // the police helicopter follows the getaway car
    bool aiContainer;  // the getaway car takes the scene's long route
    AnalyticsEvent accept;
    AnalyticsEvent decline;
};

namespace ev = AnalyticsEvents;
// This table alone decides what counts as a crime mission. A number added here can no longer be
// attached, and one taken out needs a MissionPlay to be playable.
constexpr CrimeRule kCrimes[] = {
    {0, false, true, true, false, ev::GP_Accept_Mission_Bank_Robbery,
     ev::GP_Decline_Mission_Bank_Robbery},
    {1, true, false, false, false, ev::GP_Accept_Mission_Plane_Crash,
     ev::GP_Decline_Mission_Plane_Crash},
    {3, true, true, true, true, ev::GP_Accept_Mission_Kidnap, ev::GP_Decline_Mission_Kidnap},
    {4, true, false, false, false, ev::GP_Accept_Mission_Accident_Car,
     ev::GP_Decline_Mission_Accident_Car},
    {6, true, true, true, false, ev::GP_Accept_Mission_Person_Drug,
     ev::GP_Decline_Mission_Person_Drug},
    {7, true, false, false, false, ev::GP_Accept_Mission_Bomb_Blast,
     ev::GP_Decline_Mission_Bomb_Blast},
    {9, true, true, true, true, ev::GP_Accept_Mission_Smuggling, ev::GP_Decline_Mission_Smuggling},
};

// Null means that the number is not a crime mission, which callers use as the test.
const CrimeRule* crimeRule(int m) {
    for (const CrimeRule& rule : kCrimes)
        if (rule.number == m) return &rule;
    return nullptr;
}

// Indices into the controller's players list, the same numbering as the saved final player.
bool isMotorbike(int index) {
    return index == 1 || index == 3 || index == 5;
}

// May be null, for instance when no car is registered as the player's.
cp::CarController* activeCar(bl::Engine& engine) {
    return cp::CarPhysics::of(engine).activePlayerVehicle();
}

}  // namespace

bool CrimeMissions::isCrime(int m) {
    return crimeRule(m) != nullptr;
}

bool CrimeMissions::isArrest(int m) {
    const CrimeRule* rule = crimeRule(m);
    return rule && rule->arrest;
}

// Read from the store on every call and not cached, so a newly stored offer number takes effect at
// once, even while an earlier mission runs.
int CrimeMissions::missionNumber() const {
    return engine().store().getInt(Keys::MissionRandomValue);
}

void CrimeMissions::start() {
    handler = AdsManager::Instance;
}

void CrimeMissions::update() {
    // The start countdown counts the hold down in whole seconds.
    if (holdLeft_ <= 0) return;
    // Only the display depends on this counter; the release itself is the invoke set in startHold.
    holdLeft_ -= engine().time().deltaTime();
    if (StartTimerText) {
        // Rounds up, so 4.2 seconds left shows 5, and stops at 1 so that 0 or less is not shown if
        // the release comes a little after the counter runs out.
        StartTimerText->text = std::to_string(std::max(1, static_cast<int>(std::ceil(holdLeft_))));
    }
}

// --- Accept and decline --------------------------------------------------------------------

void CrimeMissions::Accept(int m) {
    // A kind attached to the number plays it; otherwise the helicopter and boat numbers are the
    // air-and-sea missions'.
    if (bl::Ref<MissionPlay> play = playOf(m)) {
        // An attached play takes over the whole acceptance, including time scale, ad and
        // analytics, as nothing below runs.
        play->acceptMission(m);
        return;
    }
    if (airSea && game::AirSeaMissions::isHelicopter(m)) {
        airSea->HelicopterMissions();
        return;
    }
    if (airSea && game::AirSeaMissions::isBoat(m)) {
        airSea->BoatMissions();
        return;
    }
    const CrimeRule* rule = crimeRule(m);
    if (!rule) {
        if (bl::Ref<MissionPlay> play = playOf(m)) {
            play->acceptMission(m);
        } else {
            unavailable(m);
        }
        return;
    }
    // Time runs again before the ad and the start, as an offer may have changed the time scale.
    engine().time().setTimeScale(1);
    if (handler) handler->ShowInterstitialWithLoading();
    startCrime(m);
    Analytics::Log(rule->accept);
}

// Mirrors the routing of Accept: an attached play takes precedence over the air and sea missions.
// Unlike Accept, it does the common work here for attached numbers and tells the play only at the
// end.
void CrimeMissions::Decline(int m) {
    const bool attached = static_cast<bool>(playOf(m));
    if (!attached && airSea && game::AirSeaMissions::isHelicopter(m)) {
        airSea->DeclineHelicopterMissions();
        return;
    }
    if (!attached && airSea && game::AirSeaMissions::isBoat(m)) {
        airSea->DeclineBoatMissions();
        return;
    }
    const CrimeRule* rule = crimeRule(m);
    engine().time().setTimeScale(1);
    if (handler) handler->ShowAdmobInterstitial2WithLoading();
    // The offer is cleared for any number, even one with neither rule nor play.
    backToRoaming(m);
    if (rule) {
        Analytics::Log(rule->decline);
    } else if (bl::Ref<MissionPlay> play = playOf(m)) {
        play->missionDeclined(m);
    }
}

// Crime numbers are refused because their rules are in the table above; so are numbers outside the
// arrays. Attaching a second play to a number replaces the first.
void CrimeMissions::attach(int m, MissionPlay& play) {
    if (m < 0 || m >= kMissionCount || isCrime(m)) {
        bl::logError("CrimeMissions: mission ", m, " cannot be attached");
        return;
    }
    plays_[static_cast<std::size_t>(m)] = bl::Ref<MissionPlay>(play);
}

// An empty reference stands for both an out-of-range number and one with nothing attached, so
// callers need no range check of their own.
bl::Ref<MissionPlay> CrimeMissions::playOf(int m) const {
    if (m < 0 || m >= kMissionCount) return {};
    return plays_[static_cast<std::size_t>(m)];
}

// Silences the call, hides the offer panel and restarts the offers. A number out of range skips
// only the panel, so roaming still resumes.
void CrimeMissions::backToRoaming(int m) {
    if (SoundManager::instance) SoundManager::instance->callOff();
    if (m >= 0 && m < kMissionCount) show(records[static_cast<std::size_t>(m)].panel, false);
    if (offers) offers->MissionBack();
}

// Ends the attempt when nothing can play the number. Time scale is restored first, since no start
// will do it.
void CrimeMissions::unavailable(int m) {
    bl::logWarning("Mission ", m, " is not available yet");
    engine().time().setTimeScale(1);
    // Reached by a restart from a running mission, whose level the restart has already taken
    // away: that mission ends here as on a decline, rather than seeming to run on while the
    // offer clock's next call overwrites its number.
    if (game && game->PlayingMission) {
        game->PlayingMission = false;
        if (results) results->MissionsDataFalse();
    }
    backToRoaming(m);
}

// The named handlers from here on carry a fixed mission number for a button to call; the work is
// in Accept, Decline, backToRoaming and startCrime.
void CrimeMissions::AcceptMissionBankRobberyCar() {
    Accept(0);
}
void CrimeMissions::AcceptMissionPlaneCrashFun() {
    Accept(1);
}
void CrimeMissions::AcceptMissionKidnapFun() {
    Accept(3);
}
void CrimeMissions::AcceptMissionAccidentCar_Fun() {
    Accept(4);
}
void CrimeMissions::AcceptMissionPersonDrug_Fun() {
    Accept(6);
}
void CrimeMissions::AcceptMissionBombBlast_Fun() {
    Accept(7);
}
void CrimeMissions::AcceptMissionSmuggling_Fun() {
    Accept(9);
}
void CrimeMissions::DeclineBankRoberry() {
    Decline(0);
}
void CrimeMissions::DeclinePlaneCrashFun() {
    Decline(1);
}
void CrimeMissions::DeclineKidnapFun() {
    Decline(3);
}
void CrimeMissions::DeclineAccidentCar_Fun() {
    Decline(4);
}
void CrimeMissions::DeclinePersonDrug_Fun() {
    Decline(6);
}
void CrimeMissions::DeclineBombBlast_Fun() {
    Decline(7);
}
void CrimeMissions::DeclineSmuggling_Fun() {
    Decline(9);
}
// The handlers for after the ad only clear the offer: no second ad, no event, and the time scale
// stays as it is.
void CrimeMissions::DeclineBankRobberyAfetrAd() {
    backToRoaming(0);
}
void CrimeMissions::DeclinePlaneCrashFunAfterAd() {
    backToRoaming(1);
}
void CrimeMissions::DeclineKidnapFunAfetrAd() {
    backToRoaming(3);
}
void CrimeMissions::DeclineAccidentCar_AfetrAd() {
    backToRoaming(4);
}
void CrimeMissions::DeclinePersonDrug_AfetrAd() {
    backToRoaming(6);
}
void CrimeMissions::DeclineBombBlast_AfetrAd() {
    backToRoaming(7);
}
void CrimeMissions::DeclineSmuggling_FunAfetrAd() {
    backToRoaming(9);
}
// These start a crime directly, with neither ad nor accept event.
void CrimeMissions::BankRobberyCar() {
    startCrime(0);
}
void CrimeMissions::PlaneCrashFun() {
    startCrime(1);
}
void CrimeMissions::KidnapFun() {
    startCrime(3);
}
void CrimeMissions::AccidentCar_Fun() {
    startCrime(4);
}
void CrimeMissions::PersonDrug_Fun() {
    startCrime(6);
}
void CrimeMissions::BombBlast_Fun() {
    startCrime(7);
}
void CrimeMissions::Smuggling_Fun() {
    startCrime(9);
}

// Numbers 2, 5 and 8 are in neither the crime table nor the air and sea ranges, so they need an
// attached play; without one Accept ends in unavailable.
void CrimeMissions::AcceptMissionSPEEDONE() {
    Accept(2);
}
void CrimeMissions::AcceptMissionSPEEDtwo() {
    Accept(5);
}
void CrimeMissions::AcceptMissionSPEEDthree() {
    Accept(8);
}
// One handler serves a range of numbers, so the stored one is used.
void CrimeMissions::HelicopterMissions() {
    Accept(missionNumber());
}
// The restart of a helicopter mission. It goes to the chase handler and not through Accept, which
// would call HelicopterMissions and switch the vehicle. An attached play still comes first.
void CrimeMissions::HelicopterChaseMissions() {
    if (playOf(missionNumber())) {
        Accept(missionNumber());
    } else if (airSea) {
        airSea->HelicopterChaseMissions();
    } else {
        unavailable(missionNumber());
    }
}
void CrimeMissions::BoatMissions() {
    Accept(missionNumber());
}
void CrimeMissions::DeclineMissionSPEEDONE() {
    Decline(2);
}
void CrimeMissions::DeclineMissionSPEEDtwo() {
    Decline(5);
}
void CrimeMissions::DeclineMissionSPEEDthree() {
    Decline(8);
}
void CrimeMissions::DeclineHelicopterMissions() {
    Decline(missionNumber());
}
void CrimeMissions::DeclineBoatMissions() {
    Decline(missionNumber());
}

// --- The start -----------------------------------------------------------------------------

bl::GameObject* CrimeMissions::startPointOf(int m) const {
    if (m < 0 || m >= kMissionCount) return nullptr;
    return records[static_cast<std::size_t>(m)].startPoint.get();
}

// Hides the vehicle in use as well, so a caller must show the wanted one again afterwards. It
// needs a valid game, which callers check.
void CrimeMissions::hidePlayers() {
    GameController& g = *game;
    for (const bl::Ref<bl::GameObject>& car : g.EnvirnmentCars)
        show(car, false);
    for (const bl::Ref<bl::GameObject>& vehicle : g.players)
        show(vehicle, false);
}

// Leaves the current vehicle only if the mission needs another kind: a motorbike for 0 to 4, a car
// for 5 to 9, the helicopter for 10 to 19, a boat from 20. On the bike, mission 3 changes nothing
// while mission 7 makes the officer get off.
void CrimeMissions::leaveVehicleFor(int m) {
    GameController& g = *game;
    // The vehicle in use is left while it is still there to leave: hidden first, the car
    // would no longer be the package's player vehicle and the officer would stay inside.
    if (g.OnBike() && m > 4) {
        g.ExitFromMotorCycleAfterAd();
    } else if (g.inCar() && (m <= 4 || m > 9)) {
        g.ExitAfterAd();
    } else if (g.InHelicopter() && (m < 10 || m > 19)) {
        g.ExitFromHelicopterAfterAd();
    } else if (g.InBoat() && m < 20) {
        g.ExitFromBoatAfterAd();
    }
}

// Puts the officer in the kind of vehicle the stored mission number calls for. The usual order is
// leave, hide, show the chosen one, enter; an officer already in the right kind keeps it. It can
// return without a vehicle, so callers test the result themselves.
void CrimeMissions::SwitchMissions() {
    if (!game) return;
    GameController& g = *game;
    const int m = missionNumber();
    CharStats* officer = CharStats::instance.get();
    if (m < 0 || m > 24) return;
    if (m <= 4) {
        if (g.OnBike()) {
            // Already riding: the other vehicles are hidden, and the current bike, possibly hidden
            // with them, is shown again.
            hidePlayers();
            if (g.CurrentActiveBike) g.CurrentActiveBike->setActive(true);
            bl::logError("OnBike");
            return;
        }
        leaveVehicleFor(m);
        hidePlayers();
        const int c = SaveData::instance ? SaveData::instance->finalPlayer() : 0;
        // Slot 1 is the fallback bike. A saved choice of 3 uses slot 3 if it is filled; a saved
        // choice of 2 is a car, so slot 1 is used.
        int bike = 1;
        if (isMotorbike(c)) {
            if (c < static_cast<int>(g.players.size()) && g.players[static_cast<std::size_t>(c)]) {
                bike = c;
            } else {
                bl::logWarning(
                    "Final player index is out of range or null. Using player[1] as fallback.");
            }
        }
        // The fallback slot may be missing or empty too, so it is checked before use.
        if (bike >= static_cast<int>(g.players.size()) ||
            !g.players[static_cast<std::size_t>(bike)])
            return;
        bl::GameObject& chosen = *g.players[static_cast<std::size_t>(bike)];
        chosen.setActive(true);
        if (officer) officer->OutPosOfBike = chosen.getComponent<bikeHandler>();
        g.EnterInMotorCycleAfterAd();
    } else if (m <= 9) {
        if (g.inCar()) {
            bl::logInfo("InCar");
            return;
        }
        leaveVehicleFor(m);
        hidePlayers();
        const int c = SaveData::instance ? SaveData::instance->finalPlayer() : 0;
        bl::GameObject* car = g.lastActivePlayerVehicle.get();
        // The last vehicle driven wins. The saved choice is used only if it is in range and is not
        // a motorbike.
        if (!car && c >= 0 && c < static_cast<int>(g.players.size()) && !isMotorbike(c)) {
            car = g.players[static_cast<std::size_t>(c)].get();
        }
        if (!car) return;
        car->setActive(true);
        if (officer) officer->OutPos = car->getComponent<PlayerStats>();
        if (auto* controller = car->getComponent<cp::CarController>()) {
            // Makes this car the one that activePlayerVehicle can report; startCrime asks for it
            // right after the switch.
            cp::CarPhysics::of(engine()).registerPlayerVehicle(*controller);
        }
        g.EnterAfterAd();
    } else if (m <= 19) {
        if (g.InHelicopter()) {
            bl::logError("InHelicopter");
            return;
        }
        leaveVehicleFor(m);
        hidePlayers();
        if (officer && g.HelicopterModel) {
            officer->OutPosOfHeli = g.HelicopterModel->getComponent<HelicopterStats>();
        }
        g.EnterInHelicopterAfterAd();
    } else {
        if (g.InBoat()) {
            bl::logError("InBoat");
            return;
        }
        leaveVehicleFor(m);
        hidePlayers();
        // Indexed by mission number minus 20, so mission 22 takes Boats[1], and missions 20 and 23
        // share Boats[0]. The check for 24 at the top keeps the index inside these five entries.
        static constexpr int kBoatOf[5] = {0, 2, 1, 0, 3};  // missions 20..24
        const int index = kBoatOf[m - 20];
        if (index < static_cast<int>(Boats.size()) && Boats[static_cast<std::size_t>(index)] &&
            officer) {
            officer->OutPosOfBoat =
                Boats[static_cast<std::size_t>(index)]->getComponent<BoatHandler>();
        }
        g.EnterInBoatAfterAd();
    }
}

// Starts a crime mission without asking whether it was offered. SwitchMissions goes by the stored
// number while the rest goes by m, so the two should agree.
void CrimeMissions::startCrime(int m) {
    if (!game) return;
    GameController& g = *game;
    const CrimeRule* rule = crimeRule(m);
    if (!rule) return;
    SwitchMissions();
    cp::CarController* car = activeCar(engine());
    // With neither car nor bike there is nothing to play in, so it stops before a level is
    // created.
    if (!car && !g.OnBike()) return;
    g.LevelInstantiate();
    // Null when the level has no chase object; the route then leads to the level itself, and the
    // later chase steps are skipped or given null.
    ParkingAndchasing* chase =
        g.CurrentLevelClone ? g.CurrentLevelClone->getComponentInChildren<ParkingAndchasing>()
                            : nullptr;
    if (g.Route) {
        g.Route->destination = chase ? &chase->gameObject() : g.CurrentLevelClone.get();
        g.Route->startRoute();
    }
    // A restart may follow another mission: its meter and escort go unless this one has them.
    show(Arrests, rule->arrest);
    g.misionNumber = rule->arrest;
    if (Arrest) Arrest->setFillAmount(0);
    if (!rule->escort) show(Helicopter, false);
    // Riding counts before a registered car. PlayerKinematic and PlayNowSPEEDthree use the same
    // test, so the vehicle placed here is also the one held and released.
    if (car && !g.OnBike()) {
        if (bl::GameObject* at = startPointOf(m)) placeAt(car->gameObject(), *at);
    } else if (g.CurrentActiveBike) {
        if (m == 3 && KidnapedTransform && bikeHandler::instance &&
            bikeHandler::instance->ActiveBike) {
            placeAt(*bikeHandler::instance->ActiveBike, *KidnapedTransform);
        }
        if (BnakRobberTransform) placeAt(*g.CurrentActiveBike, *BnakRobberTransform);
    }
    // Only this mission's backup car waits at the start, back at its place.
    if (results) {
        for (const bl::Ref<bl::GameObject>& backup : results->PoliceMissionsCar)
            show(backup, false);
        if (results->cutScenes) results->cutScenes->PlaceMissionCar(m, true);
    }
    // Runs after the vehicle is placed, because it freezes the car's horizontal position, and
    // after the level is created, because it looks for the chase driver there.
    beginTimedMission(m, records[static_cast<std::size_t>(m)].targetText, rule->countdown);
    if (rule->escort && Helicopter) {
        // Shown only now that the level exists, since its target comes from the level's chase
        // object.
        Helicopter->setActive(true);
        if (auto* follow = Helicopter->getComponent<HelicopterFollow>()) {
            follow->moveSpeed = 10;
            follow->followDistance = -12;
            follow->lateralAmplitude = 4;
            follow->lateralSpeed = 1.5f;
            follow->target = chase ? chase->HeliTrns : nullptr;
        }
    }
    if (rule->aiContainer && chase && chase->WayPoint) {
        if (auto* driver = chase->WayPoint->getComponent<cp::CarAIDriver>()) {
            // The AI driver's route belongs to the scene and not to the level copy, so it has to
            // be linked on each start.
            driver->waypointsContainer =
                AiContainer ? AiContainer->getComponent<cp::WaypointContainer>() : nullptr;
        }
    }
}

// The start steps for a timed mission once its level is in place. PlayingMission must be true
// before the hold ends, or the countdown is not let go. A bad number or missing game leaves
// everything untouched.
void CrimeMissions::beginTimedMission(int m, const std::string& target, bool countdown) {
    if (!game || m < 0 || m >= kMissionCount) return;
    GameController& g = *game;
    startClock(countdown);
    engine().time().setTimeScale(1);
    g.PlayingMission = true;
    // No MREC over the mission's HUD: the top banner only.
    if (handler) handler->ShowTopBannerWithMediation();
    GameplayEvents::of(engine()).missionStarted.invoke({m});
    show(records[static_cast<std::size_t>(m)].panel, false);
    show(MissionStatObj, true);
    if (MissionTarget) MissionTarget->text = target;
    if (SoundManager::instance) SoundManager::instance->callOff();
    // Hides the controls and freezes the car before startHold sets the timer that undoes both.
    PlayerKinematic();
    startHold();
    show(ExitBtn, false);
}

// The clock and hold alone, for callers that handle the vehicle, panel and events themselves, as
// AirSeaMissions does.
void CrimeMissions::startClockAndHold(bool countdown) {
    if (!game) return;
    startClock(countdown);
    startHold();
}

void CrimeMissions::startClock(bool countdown) {
    GameController& g = *game;
    // The clock shows the full time through the hold and runs from its end (PlayNowSPEEDthree):
    // started now, it would count the hold, or run out at once from an empty time.
    g.LevelTime = kMissionSeconds;
    // The flag works against its name: false keeps the clock standing, and PlayNowSPEEDthree sets
    // it true to let it run. A mission without countdown leaves it false.
    g.TimerPaused = false;
    // Remembers the choice until the hold ends, where it is used and cleared.
    countdownPending_ = countdown;
    if (g.Game_Elements.Timer_txt) {
        // Fixed text, to be kept in step with kMissionSeconds.
        g.Game_Elements.Timer_txt->text = "05:00";
        g.Game_Elements.Timer_txt->color = bl::Color::white();
    }
    // A restart must not stack a second clock on the running one.
    cancelInvoke("GameTimer");
    if (g.isTimerEnabled) {
        bl::Ref<GameController> ref = game;
        // Ticks once a second from now on, through the hold as well; the flag above decides
        // whether time is taken off. The captured reference is tested on each tick in case the
        // controller is gone.
        invokeRepeating("GameTimer", 0, 1, [ref] {
            if (ref) ref->GameTimer();
        });
    }
}

void CrimeMissions::startHold() {
    show(StartTimer, true);
    // Set to the same length as the invoke below, so the number shown and the release stay
    // together. The "5" is fixed text and has to match too.
    holdLeft_ = kHoldSeconds;
    if (StartTimerText) StartTimerText->text = "5";
    // A restart during the hold must not release the vehicle early.
    cancelInvoke("PlayNowSPEEDthree");
    invoke("PlayNowSPEEDthree", kHoldSeconds, &CrimeMissions::PlayNowSPEEDthree);
}

// Prepares the vehicle for the hold: hides its controls, plays the siren, and freezes it if it is
// a car. It also sets the top speed of the chase's AI driver to suit a car or a bike.
void CrimeMissions::PlayerKinematic() {
    if (!game) return;
    GameController& g = *game;
    show(g.Collectable, false);
    show(g.SpeedCheck, false);
    cp::CarController* car = activeCar(engine());
    float cap = 0;
    if (car && !g.OnBike()) {
        show(g.RccCanvas, false);
        if (SirenSound) SirenSound->play();
        show(SirenBtn, false);
        if (bl::Rigidbody* body = car->body()) {
            // Only X and Z are frozen, so the car cannot drive off but can still settle onto the
            // ground after being placed.
            body->setConstraints(bl::kFreezePositionX | bl::kFreezePositionZ);
        }
        // Clears away the other vehicles; the car in use may be among them, so it is shown again
        // on the next line.
        hidePlayers();
        car->gameObject().setActive(true);
        cap = kCarChaseSpeed;
    } else if (g.OnBike()) {
        show(BikeExitBtn, false);
        show(g.RccCanvas, false);
        show(g.BikeCanvas, false);
        if (SirenSound) SirenSound->play();
        show(SirenBtn, false);
        hidePlayers();
        const int c = SaveData::instance ? SaveData::instance->finalPlayer() : 0;
        if (c >= 0 && c < static_cast<int>(g.players.size()))
            show(g.players[static_cast<std::size_t>(c)], true);
        show(g.CurrentActiveBike, true);
        cap = kBikeChaseSpeed;
    } else {
        // On foot, in the helicopter or in a boat there is nothing to hold here and no speed to
        // set.
        return;
    }
    if (!g.CurrentLevelClone) return;
    if (auto* chase = g.CurrentLevelClone->getComponentInChildren<ParkingAndchasing>()) {
        if (chase->WayPoint) {
            if (auto* driver = chase->WayPoint->getComponent<cp::CarAIDriver>()) {
                // A bike and a car get different caps, so the fleeing car is matched to what the
                // player drives.
                driver->maximumSpeed = cap;
            }
        }
    }
}

// Ends the hold: stops the displayed count, refills the time, lets the countdown go if one is due
// and gives the controls back. It runs from the invoke in startHold, for crime, helicopter and
// boat missions alike.
void CrimeMissions::PlayNowSPEEDthree() {
    if (!game) return;
    GameController& g = *game;
    holdLeft_ = 0;
    g.LevelTime = kMissionSeconds;
    // A mission that ended during the hold must not start its countdown, hence the PlayingMission
    // test.
    if (countdownPending_ && g.PlayingMission) g.TimerPaused = true;
    countdownPending_ = false;
    show(g.ShowTime, true);
    show(StartTimer, false);
    cp::CarController* car = activeCar(engine());
    if (car && !g.OnBike()) {
        show(g.RccCanvas, true);
        // Removes every constraint on the body, not just the two set for the hold.
        if (bl::Rigidbody* body = car->body()) body->setConstraints(bl::kConstraintsNone);
        return;
    }
    // Shows the canvas of the vehicle the player is in now, which also covers the air and sea
    // missions that share this hold. On foot no canvas is shown.
    if (g.OnBike()) {
        show(g.BikeCanvas, true);
    } else if (g.InHelicopter()) {
        show(g.HelicopterCanvas, true);
    } else if (g.InBoat()) {
        show(g.BoatCanvas, true);
    }
}

}  // namespace game
