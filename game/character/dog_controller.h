#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/animator.h"
#include "engine/scene/template.h"

namespace game {

class AdsManager;

// The companion pet: it walks beside the officer, runs after the ball he throws and brings it
// back. Each pet's throw button gives two free throws; once they are used, the next press
// shows an interstitial and refills them (the count is the pet's own and is not saved).
//
// The pet is in exactly one of three states: following, fetching, or returning (neither
// flag). Hidden with the officer, it pauses; shown again, it drops a ball still in flight and
// follows.
class dogController : public bl::Component {
  public:
    // The pet that started last.
    static bl::Ref<dogController> instance;

    bl::Ref<bl::GameObject> player;  // the officer, with his body
    bl::Ref<bl::Animator> playerAnim;
    float distanceFromPlayer = 2;  // metres along the officer's right
    float forwardDistance = 2;     // metres along his forward
    float upwardDistance = 1;      // metres up, also above the ball
    float walkSpeedThreshold = 1;  // m/s: walking below, running above
    float followSpeed = 5;         // smoothing per second
    float fetchSpeed = 10;         // m/s
    float returnSpeed = 5;         // m/s
    bl::Ref<bl::Animator> dogAnimator;
    bl::Ref<bl::GameObject> ball;
    bl::Template ballPrefab;  // with a body
    bool isFollowingPlayer = true;
    bool isFetchingBall = false;
    bool nextBall = false;  // a throw is under way
    bl::Ref<bl::AudioSource> dogSound;
    bool adShow = false;
    int freeThrows = 2;
    // A ball that rolls out of reach is given up after this long (seconds of game time).
    float fetchGiveUp = 8;

    void start() override;
    void onEnable() override;
    void onDestroy() override;
    void fixedUpdate() override;

    // The throw button.
    void ballThrowing();
    void THROW();
    // Every throw button interactable and every wait overlay hidden.
    void ThrowBtns();
    void UpdateBallText();
    void OnPetChangeCounter();

    bool isReturning() const { return !isFollowingPlayer && !isFetchingBall; }

  private:
    bl::Routine throwRoutine();
    void follow(float dt);
    void fetch(float dt);
    void comeBack(float dt);
    void moveTowards(bl::Vector3 goal, float maxStep);
    void animate(bool walking, bool running);
    void setThrowButtons(bool interactable);
    float fetching_ = 0;
};

}  // namespace game
