#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The helicopter's health as shown to the player, and its height above the ground, measured
// each frame, and the shown height label. One helicopter per scene: `instancce` is set when it
// wakes.
class HelicopterStats : public bl::Component {
  public:
    static bl::Ref<HelicopterStats> instancce;

    bl::Ref<bl::GameObject> BlueEnterZone;   // entry marker
    bl::Ref<bl::GameObject> GetOutPosition;  // where the officer steps out
    bl::Ref<bl::GameObject> HeliTrans;
    bl::Ref<bl::Image> HeliHealth;
    bl::Ref<bl::Text> HeliHealthPer;
    bl::Ref<bl::Text> HeightText;  // the HUD's height read-out; may be absent
    float HeliCurrentHealth = 100;
    bool OneTime = true;
    // Metres from the helicopter straight down to whatever is below it, rounded to the
    // nearest whole metre (halves to even); -1 when nothing is below within 1000 m.
    int HelicopterHeightRayInt = -1;

    // The distance down to the ground now, as HelicopterHeightRayInt holds it.
    int GetHeightFromGround() const;
    // A knock: 10 off the shown health, or the repair panel when nothing is left.
    void GotHit();
    // The health bar and its percentage from HeliCurrentHealth.
    void ShowHealth();

    void awake() override;
    void start() override;
    void update() override;
    // The slowest knock that counts as a crash: a helicopter standing or set down gently rocks
    // on its skids, and each small bounce begins a contact anew.
    static constexpr float kCrashSpeed = 2.5f;  // m/s

    // A crash while flying high costs health once, until the helicopter leaves a trigger
    // volume again.
    void onCollisionEnter(const bl::Collision& collision) override;
    void onTriggerExit(bl::Collider& other) override;
};

}  // namespace game
