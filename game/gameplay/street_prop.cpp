#include "game/gameplay/street_prop.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/gameplay/emoji_true.h"
#include "game/gameplay/game_controller.h"

namespace game {

namespace {

using bl::Vector3;

bl::Rigidbody* vehicleOf(const bl::Collision& c) {
    bl::Rigidbody* body = c.rigidbody.get();
    if (!body || body->isKinematic() || body->mass() < StreetProp::kVehicleMass) return nullptr;
    return body;
}

}  // namespace

void StreetProp::start() {
    home_ = transform().position();
    homeRotation_ = transform().rotation();
}

void StreetProp::onCollisionEnter(const bl::Collision& collision) {
    if (loose_) return;
    bl::Rigidbody* vehicle = vehicleOf(collision);
    if (!vehicle) return;
    const float speed = collision.relativeVelocity.magnitude();
    auto* crash = getComponent<EmojiTrue>();
    const bool crashed =
        crash && speed >= crash->crashSpeed && vehicle->gameObject().compareTag("Player");
    if (crashed) {
        crash->knocked();
    } else if (speed >= kBumpSpeed) {
        // A nudge is a quiet bump.
        GameController* game = GameController::instance.get();
        auto* source = getComponent<bl::AudioSource>();
        if (source && game && !game->TrafficCollisionSound.empty() &&
            game->TrafficCollisionSound[0])
            source->playOneShot(game->TrafficCollisionSound[0], kBumpVolume);
    }
    if (speed >= giveWaySpeed) knockLoose(collision, *vehicle);
}

void StreetProp::knockLoose(const bl::Collision& collision, bl::Rigidbody& vehicle) {
    loose_ = true;
    bl::logInfo(gameObject().name(), " knocked loose by ", vehicle.gameObject().name());
    // The collider stood for an immovable post during the step; the vehicle goes on with what
    // an impact on a body of this mass leaves it.
    const Vector3 before = collision.relativeVelocity;
    const float keep = vehicle.mass() / (vehicle.mass() + mass);
    const Vector3 now = vehicle.velocity();
    vehicle.setVelocity({before.x * keep, now.y, before.z * keep});

    auto& body = gameObject().addComponent<bl::Rigidbody>();
    body.setMass(mass);
    body.setAngularDrag(1);
    // Ahead of the vehicle and off to the side of its line the object stood on (so it is not
    // run over), lifted, and tipped over away from the vehicle by a hard knock.
    const Vector3 flat{before.x, 0, before.z};
    const float speed = flat.magnitude();
    if (speed > 1e-3f) {
        const Vector3 ahead = flat / speed;
        Vector3 side{-ahead.z, 0, ahead.x};
        const Vector3 off = transform().position() - vehicle.transform().position();
        if (Vector3::dot(off, side) < 0) side = side * -1;
        body.setVelocity(ahead * (speed * keep * kAheadShare) + side * (speed * kSideShare) +
                         Vector3{0, kLift + speed * kLiftShare, 0});
        const Vector3 axis = Vector3::cross(Vector3::up(), ahead);
        const float tip = std::max(speed - kTipSpeed, 0.0f) / std::max(height, 0.3f);
        body.setAngularVelocity(axis * std::min(tip, kMaxTip));
    }
    if (light) light->setActive(false);
    invoke("PutBack", kBackSeconds, &StreetProp::PutBack);
}

void StreetProp::PutBack() {
    if (const bl::Camera* camera = bl::Camera::main(gameObject().world())) {
        const Vector3 eye = camera->transform().position();
        if (Vector3::distance(eye, transform().position()) < kUnseenDistance ||
            Vector3::distance(eye, home_) < kUnseenDistance) {
            invoke("PutBack", 1, &StreetProp::PutBack);  // a second later, perhaps
            return;
        }
    }
    if (auto* body = getComponent<bl::Rigidbody>()) gameObject().world().destroy(*body);
    loose_ = false;
    transform().setPositionAndRotation(home_, homeRotation_);
    if (light) light->setActive(true);
}

}  // namespace game
