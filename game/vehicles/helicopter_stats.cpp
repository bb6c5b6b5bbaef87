/*
 * Shows the helicopter's height and health, and takes health off for hits and crashes. Damage
 * arrives from the flight controller, which writes HeliCurrentHealth and then calls GotHit, or
 * from a hard collision here. OneTime links the two physics callbacks: a counted crash clears it
 * and leaving a trigger sets it again.
 */
#include "game/vehicles/helicopter_stats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/helicopter_controller.h"

namespace game {

bl::Ref<HelicopterStats> HelicopterStats::instancce;

void HelicopterStats::awake() {
    instancce = this;
}

void HelicopterStats::start() {
    ShowHealth();
}

void HelicopterStats::update() {
    HelicopterHeightRayInt = GetHeightFromGround();
    if (HeightText) {
        HeightText->text =
            HelicopterHeightRayInt < 0 ? "--- m" : std::to_string(HelicopterHeightRayInt) + " m";
    }
}

void HelicopterStats::ShowHealth() {
    if (HeliHealth) HeliHealth->setFillAmount(bl::mathf::clamp01(HeliCurrentHealth / 100));
    if (HeliHealthPer) {
        HeliHealthPer->text =
            std::to_string(static_cast<int>(std::nearbyint(HeliCurrentHealth))) + "%";
    }
}

void HelicopterStats::GotHit() {
    // The hit that brings health down to 0 just shows it; the next one finds it at or below 0.1
    // and opens the repair panel.
    if (HeliCurrentHealth <= 0.1f) {
        if (GameController::instance) GameController::instance->HeliRepairPanelTrue();
        return;
    }
    // Takes a fixed 10, stopping at 0, so callers with another amount must set HeliCurrentHealth
    // beforehand.
    HeliCurrentHealth = std::max(HeliCurrentHealth - 10, 0.0f);
    ShowHealth();
}

void HelicopterStats::onCollisionEnter(const bl::Collision& collision) {
    const GameController* game = GameController::instance.get();
    const HelicopterController* flight = HelicopterController::Instance.get();
    // A helicopter parked on a pavement drained itself to nothing in ten small bounces.
    if (collision.relativeVelocity.magnitude() < kCrashSpeed) return;
    // A crash counts with EffectiveHeight above 50, which after a throttle move means more than
    // half throttle. OneTime makes a run of bounces cost 10 once.
    if (game && game->InHelicopter() && flight && flight->EffectiveHeight > 50 && OneTime) {
        GotHit();
        OneTime = false;
    }
}

void HelicopterStats::onTriggerExit(bl::Collider&) {
    OneTime = true;
}

int HelicopterStats::GetHeightFromGround() const {
    // Whatever solid lies below counts, and the sea, but not the helicopter's own colliders nor
    // a trigger volume (a speed camera, a car park's wake-up area).
    const bl::Vector3 from = transform().position();
    // The first accepted hit is returned, so this relies on raycastAll listing the nearest first.
    for (const bl::RaycastHit& hit : bl::Physics::raycastAll(from, bl::Vector3::down(), 1000)) {
        const bl::Collider* c = hit.collider.get();
        // Triggers are skipped except those tagged "Water", which lets the sea count as a surface.
        if (!c || (c->isTrigger() && c->gameObject().tag() != "Water") ||
            c->transform().isChildOf(transform())) {
            continue;
        }
        return static_cast<int>(std::nearbyint(hit.distance));
    }
    // Nothing solid within 1000 below; update shows this as "--- m".
    return -1;
}

}  // namespace game
