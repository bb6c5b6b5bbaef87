#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace game {

class CrimeMissions;
class GameController;
class MissionCutScenes;

// The arrest zone that travels with a getaway car. While the player's car or motorbike keeps
// the car inside the zone, the arrest meter fills over `requiredTime` seconds; full, the
// arrest end scene starts. A getaway car that runs into a body tagged "Enemy" (a road block)
// is stopped dead and arrested 3 s later. Time inside is kept across separate stays: leaving
// the zone does not empty the meter, only a completed arrest does.
//
// Lives on the getaway car (its body and package car controller), which `WayPoint` names.
class ParkingAndchasing : public bl::Component {
  public:
    float requiredTime = 10;  // seconds inside the zone for an arrest
    bool Complete = true;
    bl::Ref<bl::GameObject> WayPoint;  // the car with the AI driver
    int CurrentIndex = 0;              // the waypoint the driver starts from
    bool StopCarSound = true;
    bl::Ref<bl::GameObject> HeliTrns;  // the point the escort helicopter follows

    bl::Ref<GameController> game;
    bl::Ref<CrimeMissions> missions;  // the arrest meter and the stop sound
    bl::Ref<MissionCutScenes> cutScenes;

    static constexpr float kRoadBlockArrestSeconds = 3;

    float timeInsideTrigger() const { return timeInsideTrigger_; }
    // The meter's colour at fill f: red to a third, yellow to two thirds, then green.
    static bl::Color colourAt(float fill);
    void color();

    void onEnable() override;
    void start() override;
    void onTriggerEnter(bl::Collider& other) override;
    void onTriggerStay(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;
    void onCollisionEnter(const bl::Collision& collision) override;

  private:
    // The arrest: the end scene, the route stopped, the mission no longer under way.
    void arrest();
    void roadBlock();
    // The other side is the player's vehicle itself (not one of its sensing volumes).
    static bool isPlayerBody(const bl::Collider& other);
    float timeInsideTrigger_ = 0;
    bool EnemyCarEnter = false;
    std::int64_t countedStep_ = -1;  // the physics step whose stay was counted
};

}  // namespace game
