#pragma once

#include <functional>

#include "engine/math/vector3.h"

namespace game {

// The stick, throttle and triggers for the helicopter or a police boat on an attack: turn to
// the target (aimed ahead of it by the shot's flight time), close in, and fire a missile when
// its seeker would find the target from the nose's line, the machine gun when the line is on
// it. In the air the nose dips only under the forward stick, so the helicopter makes runs: in
// at full stick, firing, past a target too close below to reach, out, and round again. At sea
// a boat turns slowly to bring its bow round, closes to a stand-off and holds there firing. Works
// on what a player sees: where the craft and the target are, which way the nose points and the
// throttle's lever.
class ArmedPilot {
  public:
    struct Craft {
        bl::Vector3 position;
        bl::Vector3 nose;    // unit, the way the missiles leave (pitch and bank included)
        float throttle = 0;  // the helicopter's lever, 0..100
        float speed = 0;     // m/s along the nose (negative going astern)
    };
    struct Target {
        bl::Vector3 position;
        bl::Vector3 velocity;  // m/s
    };
    struct Controls {
        float vertical = 0;    // forward stick, or the boat's throttle
        float horizontal = 0;  // turn right (+) or left (-)
        bool climb = false;    // the throttle key up
        bool missile = false;  // a missile now
        bool gun = false;      // the machine gun held
    };

    static constexpr float kMissileSpeed = 120;  // m/s
    float cruiseThrottle = 100;                  // the lever's height for cruising (about 60 m up)
    float safeHeight = 35;   // metres above which the helicopter may fly forward
    float closestRun = 100;  // metres on the ground: nearer, fly on past the target
    float runLength = 280;   // metres out before turning back for the next run
    // Each run comes in this far round from the last (radians), so a target hidden behind
    // buildings on one side is tried from another.
    float runTurn = 1.9f;
    float firingRange = 170;  // metres on the ground a run fires from (the nose's dip at 60 m)
    // Whether nothing stands between two points; unset, the view is open everywhere. A run
    // comes in from a side with an open line from its firing point to the target.
    std::function<bool(bl::Vector3, bl::Vector3)> lineOfSight;
    // A missile turns onto a target it passes within this reach of, ahead of it within this
    // angle (a little inside its own seeker's 80 m and 45 degrees); it flies this far.
    float seekerReach = 70;
    float seekerAngle = 0.7f;  // radians
    float missileRange = 500;
    float gunRange = 200;
    float gunMiss = 2.5f;         // metres off the nose's line a bullet still hits
    float boatStandOff = 45;      // metres a boat holds off its target at
    float boatTurnSpeed = 4;      // m/s: faster, a boat brakes to turn (it turns at a set
                                  // rate, so slowly on a tighter circle)
    float boatMissileRange = 90;  // a boat's missile homes in from here
    float boatAimAngle = 0.14f;   // radians off the bow a boat fires within

    static constexpr float kBulletSpeed = 80;  // m/s
    // Where to aim: ahead of `target` by the time a shot at `speed` takes to reach it.
    static bl::Vector3 aimPoint(const Craft& craft, const Target& target, float speed);
    // How far off the nose's line `point` lies, and how far along it; false when behind.
    static bool alongNose(const Craft& craft, bl::Vector3 point, float& along, float& off);
    // How far along the nose a missile fired now turns onto `aim`: flown straight until its
    // seeker sees it, and not through the ground at `groundY`; negative when it never does.
    float seekerLock(const Craft& craft, bl::Vector3 aim, float groundY) const;

    // `groundY`: the height of the ground under the target.
    Controls fly(const Craft& craft, const Target& target, float groundY = 0);
    Controls sail(const Craft& craft, const Target& target) const;

    // Flying away from the target to come round again, and where the next run starts from.
    bool outbound() const { return outbound_; }
    bl::Vector3 runIn() const { return runIn_; }

  private:
    bool outbound_ = false;
    bl::Vector3 runIn_;  // where the next run starts from, while outbound
    bl::Vector3 side_;   // the side of the target the run comes in from (unit, flat)
    bool hasSide_ = false;
};

}  // namespace game
