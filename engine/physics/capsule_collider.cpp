/*
 * Stores a capsule's settings, reports each accepted one as a shape change and hands them over as
 * a ShapeDescription.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/log/log.h"

namespace bl {

void CapsuleCollider::setRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::max(height, 0.0f);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        logError("capsule axis ", axis, " on '", gameObject().name(),
                 "' is not 0, 1 or 2; it stays ", direction_);
        return;
    }
    direction_ = axis;
    shapeChanged();
}

ShapeDescription CapsuleCollider::shape() const {
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Capsule;
    d.center = center();
    d.radius = radius_;
    // Raised here and not in the setters, so radius and height can be set in either order: radius
    // 1 with height 1 is described as 2 long, a sphere.
    d.height = std::max(height_, 2 * radius_);
    d.direction = direction_;
    return d;
}

}  // namespace bl
