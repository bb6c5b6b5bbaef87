#include "game/autoplay/armed_pilot.h"

#include <algorithm>
#include <cmath>

#include "game/autoplay/pursuit_driver.h"

namespace game {

namespace {

constexpr float kTurnFullAngle = 0.45f;  // radians off the target at which the stick is over
constexpr float kTurnInPlace = 1.0f;     // radians off: turn before flying on
constexpr float kMovingSpeed = 4;        // m/s: a target this fast is met, not flown at
constexpr float kCruiseSpeed = 20;       // m/s the helicopter flies at full stick
constexpr float kMaxLead = 10;           // seconds ahead a moving target is met at
constexpr float kTrackLookAhead = 35;    // metres ahead on a run's line the helicopter steers for

bl::Vector3 flat(bl::Vector3 v) {
    return {v.x, 0, v.z};
}

float turnStick(float angle, float fullAt) {
    return std::clamp(angle / fullAt, -1.0f, 1.0f);
}

}  // namespace

bl::Vector3 ArmedPilot::aimPoint(const Craft& craft, const Target& target, float speed) {
    const float flight = bl::Vector3::distance(craft.position, target.position) / speed;
    return target.position + target.velocity * flight;
}

bool ArmedPilot::alongNose(const Craft& craft, bl::Vector3 point, float& along, float& off) {
    const bl::Vector3 to = point - craft.position;
    along = bl::Vector3::dot(to, craft.nose);
    if (along <= 0) return false;
    off = (to - craft.nose * along).magnitude();
    return true;
}

float ArmedPilot::seekerLock(const Craft& craft, bl::Vector3 aim, float groundY) const {
    constexpr float kStep = 2;  // metres along the line between looks
    const float cosAngle = std::cos(seekerAngle);
    for (float s = 0; s < missileRange; s += kStep) {
        const bl::Vector3 at = craft.position + craft.nose * s;
        if (at.y < groundY) return -1;
        const bl::Vector3 to = aim - at;
        const float d = to.magnitude();
        if (d < seekerReach && bl::Vector3::dot(to, craft.nose) > cosAngle * d) return s;
    }
    return -1;
}

ArmedPilot::Controls ArmedPilot::fly(const Craft& craft, const Target& target, float groundY) {
    Controls c;
    c.climb = craft.throttle < cruiseThrottle;
    const bl::Vector3 aim = aimPoint(craft, target, kMissileSpeed);
    const bl::Vector3 toAim = flat(aim - craft.position);
    const float ground = toAim.magnitude();
    float angle = PursuitDriver::angleTo(flat(craft.nose).normalized(), toAim);

    // A target on the move is met where it will be by the time the helicopter gets there.
    const bool moving = flat(target.velocity).magnitude() > kMovingSpeed;
    if (moving) {
        hasSide_ = false;
        const bl::Vector3 meet =
            target.position + target.velocity * std::min(ground / kCruiseSpeed, kMaxLead);
        angle = PursuitDriver::angleTo(flat(craft.nose).normalized(), flat(meet - craft.position));
    }
    if (ground < closestRun && !outbound_ && !moving) {
        // Out to the start of the next run, round from where this one came in.
        outbound_ = true;
        constexpr int kSides = 12;
        const bl::Vector3 from = flat(craft.position - aim);
        const float first = std::atan2(from.x, from.z) + runTurn;
        bl::Vector3 side{std::sin(first), 0, std::cos(first)};
        for (int k = 0; k < kSides && lineOfSight; ++k) {
            const float bearing = first + static_cast<float>(k) * 6.2831853f / kSides;
            const bl::Vector3 d{std::sin(bearing), 0, std::cos(bearing)};
            const bl::Vector3 firingPoint =
                aim + d * firingRange + bl::Vector3{0, craft.position.y - aim.y, 0};
            if (lineOfSight(firingPoint, aim)) {
                side = d;
                break;
            }
        }
        side_ = side;
        hasSide_ = true;
        runIn_ = aim + side * (runLength * 1.3f);
    }
    if (outbound_ && ground > runLength) outbound_ = false;
    if (outbound_) {
        const float toRunIn =
            PursuitDriver::angleTo(flat(craft.nose).normalized(), flat(runIn_ - craft.position));
        c.horizontal = turnStick(toRunIn, kTurnFullAngle);
        c.vertical = 1;
    } else {
        // In along the chosen side's line (steering for a point on it ahead), so the shot
        // goes down the open side and not over the roofs beside it.
        float track = angle;
        if (hasSide_) {
            const bl::Vector3 onLine = aim + side_ * std::max(0.0f, ground - kTrackLookAhead);
            track = PursuitDriver::angleTo(flat(craft.nose).normalized(),
                                           flat(onLine - craft.position));
        }
        c.horizontal = turnStick(track, kTurnFullAngle);
        c.vertical = std::fabs(track) > kTurnInPlace ? 0.15f : 1;
    }
    // Low: climb first, turning on the spot, clear of the roofs.
    if (craft.position.y < safeHeight) c.vertical = 0;

    c.missile = seekerLock(craft, aim, groundY) >= 0;
    float along = 0, off = 0;
    const bl::Vector3 bulletAim = aimPoint(craft, target, kBulletSpeed);
    if (alongNose(craft, bulletAim, along, off)) c.gun = along < gunRange && off < gunMiss;
    return c;
}

ArmedPilot::Controls ArmedPilot::sail(const Craft& craft, const Target& target) const {
    constexpr float kCreep = 0.25f;  // throttle that keeps a boat under way, and so turning
    Controls c;
    const bl::Vector3 aim = aimPoint(craft, target, kMissileSpeed);
    const bl::Vector3 toAim = flat(aim - craft.position);
    const float ground = toAim.magnitude();
    const float angle = PursuitDriver::angleTo(flat(craft.nose).normalized(), toAim);
    c.horizontal = turnStick(angle, kTurnFullAngle);
    // Turning: slow (backing away when close, as the turning circle would go round it).
    const bool tooFast = std::fabs(craft.speed) > boatTurnSpeed;
    const float creep = ground < boatStandOff ? -kCreep : kCreep;
    if (std::fabs(angle) > kTurnFullAngle) {
        c.vertical = tooFast ? (craft.speed > 0 ? -0.5f : 0.5f) : creep;
    } else if (ground > boatStandOff) {
        c.vertical = 1;
    } else {
        c.vertical = tooFast ? (craft.speed > 0 ? -0.3f : 0.3f) : kCreep;
    }
    const bool aimed = std::fabs(angle) < boatAimAngle;
    c.missile = aimed && ground < boatMissileRange;
    c.gun = aimed && ground < boatMissileRange;
    return c;
}

}  // namespace game
