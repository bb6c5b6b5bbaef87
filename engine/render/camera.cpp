/*
 * Picks the drawing camera and converts between world points and screen pixels, using the UI's
 * screen size for the aspect ratio.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_system.h"

namespace bl {

Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // Strictly greater, so the first of equal depths stays.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

Vector2 Camera::screen() const {
    return engine().ui().screenSize();
}

Matrix4 Camera::viewMatrix() const {
    return Matrix4::view(transform().position(), transform().rotation());
}

Matrix4 Camera::projectionMatrix(float aspect) const {
    return Matrix4::perspective(fieldOfView, aspect, nearClip, farClip);
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    Vector2 s = screen();
    Matrix4 vp = projectionMatrix(s.x / s.y) * viewMatrix();
    Vector3 ndc = vp.transformPoint(world);
    float distance = Vector3::dot(world - transform().position(), transform().forward());
    // Maps -1..1 to pixels and flips y, since the screen's y runs down: ndc y of 1 lands on row 0.
    // The z is metres along forward, not the projected depth.
    return {(ndc.x * 0.5f + 0.5f) * s.x, (1 - (ndc.y * 0.5f + 0.5f)) * s.y, distance};
}

Ray Camera::screenPointToRay(Vector2 p) const {
    Vector2 s = screen();
    float aspect = s.x / s.y;
    float ndcX = p.x / s.x * 2 - 1;
    float ndcY = 1 - p.y / s.y * 2;
    // Half the view's height at distance 1. With a 90 degree field it is 1, so on an 800 by 600
    // screen the middle of the right edge gives local (1.33, 0, 1).
    float t = std::tan(fieldOfView * mathf::deg2Rad * 0.5f);
    Vector3 local{ndcX * t * aspect, ndcY * t, 1};
    return {transform().position(), (transform().rotation() * local).normalized()};
}

}  // namespace bl
