#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/state/gameplay_events.h"

namespace bl {
class NavMeshAgent;
class Rigidbody;
}  // namespace bl

namespace game {

// A passer-by walking the pavement round one city block, on the navigation mesh (through the
// NavMeshAgent on its object). A vehicle that would pass within arm's reach in the next two
// and a half seconds makes it step aside, away from the vehicle's line but never off the pavement;
// a second after the last such vehicle it walks on (one that runs into it anyway gets a face over
// its head). A crash nearby (a knock on a street object or a wrecked traffic car) stops it: it
// turns to look, a face pops up over its head for two seconds, then it hurries on, away from the
// crash, before walking again. Everything runs on game time, so a frozen game holds it.
class Pedestrian : public bl::Component {
  public:
    enum class State { Walking, SteppingAside, Startled, Hurrying };

    // The pavement it keeps to: the square ring between a block's kerb (`outer` metres from
    // its centre) and its buildings (`inner`).
    struct Pavement {
        bl::Vector3 centre;
        float outer = 0;
        float inner = 0;
        // On the ring, `margin` metres clear of both edges.
        bool contains(bl::Vector3 p, float margin = 0) const;
        // The nearest point of the ring, `margin` metres clear of both edges.
        bl::Vector3 clamp(bl::Vector3 p, float margin) const;
        // The ring's middle line's four corners, anticlockwise seen from above.
        std::vector<bl::Vector3> corners() const;
    };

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

    Pavement pavement;
    int nextCorner = 0;                          // the corner walked to
    bool clockwise = false;                      // round the block
    std::vector<bl::Ref<bl::GameObject>> Emoji;  // faces over the head, hidden
    // What carries the faces: it is kept apart from the walker, so a step moves no children,
    // and brought over the head while a face shows. Absent: the faces stay where they are.
    bl::Ref<bl::GameObject> faceHolder;
    static constexpr float kFaceHeight = 2.3f;  // metres over the feet

    State state() const { return state_; }
    // The face shown now (-1 none).
    int emojiShown() const { return emoji_; }

    void start() override;
    void update() override;

    // A crash at `where`: within hearing, it is startled.
    void hearCrash(bl::Vector3 where);

  private:
    struct Threat {
        bl::Vector3 velocity;
        bl::Vector3 position;
        float miss = 0;  // metres the vehicle's line passes from the pedestrian
    };
    bool findThreat(Threat* threat, bool* hit) const;
    // Metres from the vehicle's line to `q`.
    static float lineOffset(bl::Vector3 q, const Threat& threat);
    void stepAside(const Threat& threat);
    void walkOn(float speed);
    void showEmoji(int index);
    void carryFaces();
    bl::Vector3 corner(int i) const;

    bl::Ref<bl::NavMeshAgent> agent_;
    EventSubscriptions events_;
    State state_ = State::Walking;
    float sinceLook_ = 0;
    float stateTime_ = 0;  // seconds in the state (or since the last threat, stepping aside)
    int emoji_ = -1;
};

}  // namespace game
