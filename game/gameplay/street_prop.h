#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {
class Rigidbody;
struct Collision;
}  // namespace bl

namespace game {

// A piece of street furniture a vehicle can run into: a bin, a bench, a hydrant, a lamp post.
// It stands on a collider of its own with no body, so a city of them costs the physics nothing
// until one is hit. A vehicle that runs into it at `giveWaySpeed` or faster knocks it loose: it
// becomes a body of `mass`, thrown ahead of the vehicle and tipped over, and the vehicle keeps
// the speed the knock leaves it (so a car drives through a row of bins, and is slowed by a lamp
// post, not stopped dead). A slower one bumps against it. A knock by the player's vehicle at the
// crash speed of the object's `EmojiTrue` sets that off; a slower knock (a nudge), or another
// vehicle's, sounds a quiet bump. Loose, it reacts to nothing more. Knocked loose, it goes back to
// where it stood `kBackSeconds` later, once no camera is within `kUnseenDistance` of it.
class StreetProp : public bl::Component {
  public:
    static constexpr float kVehicleMass = 150;   // kg: lighter bodies (people, a ball) are not
    static constexpr float kBumpSpeed = 1;       // m/s: slower touches make no sound
    static constexpr float kBumpVolume = 0.35f;  // of the crash sound, for a bump
    // Knocked loose, it leaves at this share of the vehicle's speed ahead, and this share off to
    // the side; lifted at `kLift` and this share; tipped over by the speed above `kTipSpeed`
    // (per metre of its height, radians a second, at most `kMaxTip`).
    static constexpr float kAheadShare = 1.1f;
    static constexpr float kSideShare = 0.45f;
    static constexpr float kLift = 2;  // m/s
    static constexpr float kLiftShare = 0.15f;
    static constexpr float kTipSpeed = 3;         // m/s
    static constexpr float kMaxTip = 12;          // radians a second
    static constexpr float kBackSeconds = 30;     // loose this long before it is put back
    static constexpr float kUnseenDistance = 40;  // metres from the main camera

    float mass = 20;         // kg, once loose
    float giveWaySpeed = 0;  // m/s of impact that knocks it loose (0: any vehicle's push)
    float height = 1;        // metres, for how fast it tips over
    // Shown while it stands, hidden while it is knocked over (a lamp's pool of light); may be
    // absent.
    bl::Ref<bl::GameObject> light;

    bool loose() const { return loose_; }

    void start() override;
    void onCollisionEnter(const bl::Collision& collision) override;

  private:
    void knockLoose(const bl::Collision& collision, bl::Rigidbody& vehicle);
    // Back where it stood, when no camera is near enough to see it go.
    void PutBack();

    bool loose_ = false;
    bl::Vector3 home_;
    bl::Quaternion homeRotation_;
};

}  // namespace game
