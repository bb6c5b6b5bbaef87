#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace bl {
class Rigidbody;
}

namespace game {

class GameController;
class MissionResults;

// The fleeing car of a helicopter chase. Bullets take 20 of its health and missiles 25; at 1
// or less it blows up (thrown up and over, on fire, the world in slow motion) and 6 s later
// the level completes. It blows up once: hits on the wreck change nothing, so the mission
// completes and pays once.
class HeliChaseCar : public bl::Component {
  public:
    static constexpr int kBulletDamage = 20;
    static constexpr int kMissileDamage = 25;
    static constexpr float kCompleteSeconds = 6;

    int CarCurrentHealth = 100;
    bl::Ref<bl::GameObject> OriginalBody;
    bl::Ref<bl::GameObject> DestroyedBody;
    bl::Ref<bl::Rigidbody> EnemyCarRigidbody;
    bl::Ref<bl::GameObject> FireParticle;
    bl::Ref<bl::GameObject> HeliTrans;      // where the player's helicopter starts the chase
    bl::Ref<bl::GameObject> HudNavigation;  // the car's on-screen marker
    bl::Ref<bl::GameObject> Sprite;         // its minimap icon
    bl::Ref<bl::AudioSource> BoombBlast;

    bl::Ref<GameController> game;
    bl::Ref<MissionResults> results;

    bool blownUp() const { return blownUp_; }

    void start() override;
    void onCollisionEnter(const bl::Collision& collision) override;

    // A hit of `damage` points; blows the car up when it leaves 1 or less.
    void hit(int damage);
    void Complete();

  private:
    void blowUp();
    bool blownUp_ = false;
};

}  // namespace game
