#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/random/random.h"
#include "game/character/pavement.h"
#include "game/character/sidewalks.h"
#include "game/state/gameplay_events.h"

namespace bl {
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace bl

namespace game {

// A passer-by walking the pavement round a city block, on the navigation mesh (through the
// NavMeshAgent on its object). At a corner it may cross the road to the next block: it waits
// at the kerb for a gap in the traffic, and while it is out on the road the traffic cars stop
// for it. A vehicle that would pass within arm's reach in the next two and a half seconds makes
// it step aside, away from the vehicle's line but never off the pavement (on the road it
// hurries to the kerb on its side of the vehicle's line); a second after the last such vehicle
// it walks on. A vehicle that runs into it anyway knocks it aside out of its way (it is never
// inside a vehicle): it falls, a face pops up over its head, it gets up and hurries on; a
// player's vehicle also cracks the screen and sounds a crash, as a street object does. A crash
// nearby (a knock on a street object or a person, or a wrecked traffic car) stops it: it turns
// to look, a face pops up over its head for two seconds, then it hurries on, away from the
// crash, before walking again. Everything runs on game time, so a frozen game holds it.
class Pedestrian : public bl::Component {
  public:
    enum class State {
        Walking,
        SteppingAside,
        Startled,
        Hurrying,
        WaitingToCross,  // at the kerb, or on the way to it
        Crossing,
        Knocked,  // thrown aside by a vehicle, lying, then getting up
    };

    using Pavement = game::Pavement;

    static constexpr float kWalkSpeed = 1.4f;     // m/s
    static constexpr float kHurrySpeed = 3.4f;    // m/s, stepping aside and hurrying off
    static constexpr float kLookInterval = 0.1f;  // seconds between looks for vehicles
    static constexpr float kLookRadius = 20;      // metres
    static constexpr float kMovingSpeed = 2;      // m/s: slower vehicles are not a threat
    static constexpr float kWarnSeconds = 2.5f;   // how far ahead a vehicle's path is judged
    static constexpr float kClearance = 2.2f;     // metres a vehicle must pass clear by
    static constexpr float kStepDistance = 2.6f;  // metres to the side
    static constexpr float kEdgeMargin = 0.6f;    // metres kept from the kerb and the walls
    static constexpr float kCalmSeconds = 1;      // with no threat, walk on after this
    static constexpr float kHitDistance = 1.1f;   // a vehicle this close runs into it
    static constexpr float kHearing = 30;         // metres within which a crash startles
    static constexpr float kStartledSeconds = 2;  // the face shows this long
    static constexpr float kHurrySeconds = 4;
    // Crossing: a moving vehicle due over the crossing sooner than `kGapSeconds`, or within
    // `kNearCrossing` metres of it, is waited for; one standing there (stopped for it) is not.
    static constexpr float kGapSeconds = 4.5f;
    static constexpr float kNearCrossing = 6;    // metres
    static constexpr float kGapLook = 45;        // metres round the crossing
    static constexpr float kGiveUpSeconds = 20;  // kept at the kerb this long, it walks on
    static constexpr float kCrossSpeed = 1.6f;   // m/s
    // Knocked: its body is this wide round its feet; it is thrown aside at `kThrowSpeed`
    // for `kThrowSeconds`, lies for `kDownSeconds`, then gets up and hurries on.
    static constexpr float kBodyRadius = 0.35f;
    static constexpr float kThrowSpeed = 7;  // m/s
    static constexpr float kThrowSeconds = 0.4f;
    static constexpr float kDownSeconds = 1.6f;

    Pavement pavement;
    // The city's pavements and the ring of them it walks (`pavement`); absent or -1, it keeps
    // to its block.
    std::shared_ptr<const Sidewalks> sidewalks;
    int ring = -1;
    float crossChance = 0.5f;  // at each corner, the chance it crosses a road there
    int nextCorner = 0;        // the corner walked to
    bool clockwise = false;    // round the block
    std::vector<bl::Ref<bl::GameObject>> Emoji;  // faces over the head, hidden
    // What carries the faces: it is kept apart from the walker, so a step moves no children,
    // and brought over the head while a face shows. Absent: the faces stay where they are.
    bl::Ref<bl::GameObject> faceHolder;
    static constexpr float kFaceHeight = 2.3f;  // metres over the feet

    State state() const { return state_; }
    // The face shown now (-1 none).
    int emojiShown() const { return emoji_; }
    // The way over the road it waits at or crosses (meaningful in those states).
    const Sidewalks::Crossing& crossing() const { return crossing_; }
    // Lying on the ground after a knock.
    bool lying() const { return lying_; }

    void start() override;
    void update() override;
    void onDisable() override;

    // A crash at `where`: within hearing, it is startled.
    void hearCrash(bl::Vector3 where);

  private:
    struct Threat {
        bl::Vector3 velocity;
        bl::Vector3 position;
        float miss = 0;  // metres the vehicle's line passes from the pedestrian
    };
    bool findThreat(Threat* threat, bool* hit);
    // Metres from the vehicle's line to `q`.
    static float lineOffset(bl::Vector3 q, const Threat& threat);
    void stepAside(const Threat& threat);
    void walkOn(float speed);
    void showEmoji(int index);
    void carryFaces();
    bl::Vector3 corner(int i) const;

    // Crossing.
    void atCorner();
    bool roadClear() const;
    void startCrossing();
    void hurryOver(const Threat& threat);
    void endCrossing();
    // Knocks: keeps it out of every vehicle near it; true when one ran into it now.
    bool pushedOut();
    void knocked(const bl::Rigidbody& by);
    void knockedStep();

    bl::Ref<bl::NavMeshAgent> agent_;
    EventSubscriptions events_;
    State state_ = State::Walking;
    float sinceLook_ = 0;
    float stateTime_ = 0;  // seconds in the state (or since the last threat, stepping aside)
    int emoji_ = -1;
    Sidewalks::Crossing crossing_, crossingBack_;
    bool onRoad_ = false;        // told to the traffic as a walker on the carriageway
    bool skipCrossing_ = false;  // at the corner it walks to a crossing ended, or was given up
    // Vehicles' colliders close enough (at the last look) to run into it before the next.
    std::vector<bl::Ref<bl::Collider>> close_;
    State afterKnock_ = State::Hurrying;
    bl::Vector3 throwTo_;  // sideways from the vehicle that knocked it, unit length
    bool lying_ = false;
    bl::Quaternion upright_;
    bl::Random choices_;  // whether and where it crosses
};

}  // namespace game
