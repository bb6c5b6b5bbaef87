#pragma once

#include "engine/core/component.h"
#include "game/services/analytics_events.h"

namespace game {

class AdsManager;
class AutoAdWithSpin;
class CrimeMissions;
class GameController;

// The helicopter missions (numbers 10 to 19) and the boat missions (20 to 24): the offer
// panels' accept and decline, the restart of a helicopter mission, and the start they share
// with the crime missions (the level, the five-second hold, the 300-s countdown, the mission
// box). A mission ends in its level: the last enemy unit destroyed, or the fleeing car.
//
// Offers come while the player drives or rides too, so the helicopter panels' accept is
// `HelicopterMissions`, which puts the player in the helicopter; `HelicopterChaseMissions`
// switches no vehicle and is the restart, which starts nothing outside the helicopter.
class AirSeaMissions : public bl::Component {
  public:
    bl::Ref<GameController> game;
    bl::Ref<CrimeMissions> missions;  // the mission box, the hold and the vehicle switch
    bl::Ref<AutoAdWithSpin> offers;
    bl::Ref<AdsManager> handler;  // found at start when not given

    static bool isHelicopter(int m) { return m >= 10 && m <= 19; }
    static bool isBoat(int m) { return m >= 20 && m <= 24; }

    void start() override;

    void HelicopterMissions();
    void HelicopterChaseMissions();
    void BoatMissions();
    void DeclineHelicopterMissions();
    void DeclineHelicopterChaseMissions();
    void DeclineBoatMissions();
    // The declines' twins: the ring tone off, the panel hidden, the offer clock running again.
    void DeclineHelicopterMissionsAfetrAd();
    void DeclineHelicopterChaseMissionsAfetrAd();
    void DeclineBoatMissionsAfetrAd();

  private:
    enum class Kind { Helicopter, HelicopterChase, Boat };
    void begin(Kind kind);
    void declineTwin(bool allPanels);
    // A decline button: time scale 1, its twin, an interstitial, its event.
    void decline(void (AirSeaMissions::*twin)(), const AnalyticsEvent& event);
};

}  // namespace game
