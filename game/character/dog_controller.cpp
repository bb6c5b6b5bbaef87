/*
 * Moves a companion pet one fixed step at a time, with two flags choosing between following,
 * fetching and returning. A press goes through ballThrowing to THROW, whose routine spawns the
 * ball and only then switches to fetching; fetch ends by clearing both flags, and comeBack
 * restores following and frees the buttons. nextBall stays true for the whole trip, so no second
 * throw starts before the pet is back, even once the ball is destroyed. Enabling the component
 * resets the trip.
 */
#include "game/character/dog_controller.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/character/char_stats.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"

namespace game {

bl::Ref<dogController> dogController::instance;

void dogController::start() {
    instance = this;
    UpdateBallText();
}

void dogController::onDestroy() {
    // A pet started later may already hold the slot, so only the current holder clears it.
    if (instance.get() == this) instance = nullptr;
}

void dogController::onEnable() {
    isFollowingPlayer = true;
    isFetchingBall = false;
    nextBall = false;
    if (bl::GameObject* b = ball.get()) gameObject().world().destroy(*b);
    ball = nullptr;
    // Ends a throw still waiting to spawn its ball; otherwise it would resume and set the pet
    // fetching after this reset.
    stopAllRoutines();
    // Back from a vehicle in the middle of a fetch: the buttons work again.
    ThrowBtns();
}

void dogController::fixedUpdate() {
    if (!player) return;
    const float dt = engine().time().deltaTime();
    if (isFollowingPlayer) {
        follow(dt);
    } else if (isFetchingBall) {
        fetch(dt);
    } else {
        comeBack(dt);
    }
}

void dogController::follow(float dt) {
    const bl::Transform& officer = player->transform();
    const bl::Vector3 goal = officer.position() + officer.forward() * forwardDistance +
                             officer.right() * distanceFromPlayer + officer.up() * upwardDistance;
    bl::Transform& me = transform();
    // The share of the gap closed this step, held to 0..1 so a long step cannot overshoot: at
    // followSpeed 5 and dt 0.02, a tenth of it.
    const float k = std::min(std::max(followSpeed * dt, 0.0f), 1.0f);
    me.setPosition(me.position() + (goal - me.position()) * k);
    me.setRotation(officer.rotation());
    const auto* body = player->getComponent<bl::Rigidbody>();
    const float s = body ? body->velocity().magnitude() : 0;
    if (s >= 0.1f && s < walkSpeedThreshold) {
        animate(true, false);
    } else {
        animate(false, s > walkSpeedThreshold);
    }
}

void dogController::fetch(float dt) {
    bl::GameObject* b = ball.get();
    fetching_ += dt;
    if (!b || fetching_ > fetchGiveUp) {
        // The ball is gone (or out of reach): come back without it.
        if (b) gameObject().world().destroy(*b);
        ball = nullptr;
        isFetchingBall = false;
        // Both flags false means returning, so the next fixed step goes to comeBack.
        isFollowingPlayer = false;
        return;
    }
    const bl::Vector3 goal = b->transform().position() + bl::Vector3::up() * upwardDistance;
    moveTowards(goal, fetchSpeed * dt);
    animate(false, true);
    if (bl::Vector3::distance(transform().position(), goal) < 0.5f) {
        isFetchingBall = false;
        gameObject().world().destroy(*b);
        ball = nullptr;
        isFollowingPlayer = false;
    }
}

void dogController::comeBack(float dt) {
    const bl::Transform& officer = player->transform();
    const bl::Vector3 goal = officer.position() + officer.forward() * forwardDistance +
                             bl::Vector3::up() * upwardDistance;
    moveTowards(goal, returnSpeed * dt);
    bl::Vector3 look = officer.position() - transform().position();
    // Turning only about the vertical keeps the pet level; with the officer straight above or
    // below there is no direction left, so the rotation stays.
    look.y = 0;
    if (look.sqrMagnitude() > 1e-6f) transform().setRotation(bl::Quaternion::lookRotation(look));
    animate(false, true);
    if (bl::Vector3::distance(transform().position(), goal) < 0.5f) {
        nextBall = false;
        isFollowingPlayer = true;
        isFetchingBall = false;
        adShow = false;
        ThrowBtns();
        Analytics::Log(AnalyticsEvents::Dog_Collect_Ball);
    }
}

void dogController::moveTowards(bl::Vector3 goal, float maxStep) {
    bl::Transform& me = transform();
    const bl::Vector3 to = goal - me.position();
    const float d = to.magnitude();
    // Landing exactly on the goal avoids overshoot, and a distance near zero is never used as a
    // divisor. With maxStep 0.2 and the goal 4 m away, the pet covers 0.05 of the way.
    if (d <= maxStep || d < 1e-6f) {
        me.setPosition(goal);
    } else {
        me.setPosition(me.position() + to * (maxStep / d));
    }
}

void dogController::animate(bool walking, bool running) {
    if (bl::Animator* a = dogAnimator.get()) {
        a->setBool("IsWalking", walking);
        a->setBool("IsRunning", running);
    }
}

void dogController::ballThrowing() {
    // From 2, two presses throw and leave 0; the third only asks for the interstitial and refills
    // to 2, so the next ball takes a fourth press.
    if (freeThrows <= 0) {
        if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowAdmobInterstitial2WithLoading();
        freeThrows = 2;
    } else {
        --freeThrows;
        THROW();
    }
    UpdateBallText();
}

void dogController::THROW() {
    if (!nextBall && !ball) startRoutine(throwRoutine());
    // adShow limits this store write to once per trip; comeBack clears it.
    if (!adShow) {
        engine().store().setInt(Keys::loadInterstitialAD, 5);
        adShow = true;
    }
    setThrowButtons(false);
}

bl::Routine dogController::throwRoutine() {
    if (bl::Animator* a = playerAnim.get()) a->setTrigger("BallThrow");
    // Set before the first wait, so presses during the 0.65 s windup start no second routine.
    nextBall = true;
    co_await bl::waitSeconds(0.5f);
    if (bl::AudioSource* bark = dogSound.get()) bark->play();
    co_await bl::waitSeconds(0.15f);
    if (!player || !ballPrefab) co_return;
    const bl::Transform& officer = player->transform();
    bl::GameObject& thrown = ballPrefab.instantiate(
        gameObject().world(), officer.position() + officer.forward() * 2 + bl::Vector3::up(),
        bl::Quaternion::identity());
    if (auto* body = thrown.getComponent<bl::Rigidbody>()) {
        body->addForce(officer.forward() * 10, bl::ForceMode::Impulse);
    }
    // The pet keeps following until here; the flags switch with the ball in place because fetch
    // treats a missing ball as lost.
    ball = &thrown;
    fetching_ = 0;
    isFollowingPlayer = false;
    isFetchingBall = true;
}

void dogController::setThrowButtons(bool interactable) {
    CharStats* officer = CharStats::instance.get();
    if (!officer) return;
    for (const bl::Ref<bl::GameObject>& b : officer->Pets_btn) {
        if (!b) continue;
        if (auto* button = b->getComponent<bl::Button>()) button->interactable = interactable;
    }
    for (const bl::Ref<bl::GameObject>& wait : officer->Pets_Wait_Image) {
        if (wait) wait->setActive(!interactable);
    }
}

void dogController::ThrowBtns() {
    setThrowButtons(true);
}

void dogController::UpdateBallText() {
    CharStats* officer = CharStats::instance.get();
    if (!officer) return;
    char digits[8];
    // Two digits at most: 2 gives 02 and anything above 99 shows 99, so the text fits the buffer.
    // At 0 or below the label reads AD instead.
    std::snprintf(digits, sizeof digits, "%02d", std::clamp(freeThrows, 0, 99));
    for (const bl::Ref<bl::Text>& label : officer->BallThroughText) {
        if (label) label->text = freeThrows <= 0 ? "AD" : digits;
    }
}

void dogController::OnPetChangeCounter() {
    freeThrows = 2;
    UpdateBallText();
}

}  // namespace game
