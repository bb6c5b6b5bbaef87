/*
 * Describes a ball to the physics code in local units, clamping negative radii to 0 and announcing
 * each change.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

namespace bl {

void SphereCollider::setRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    shapeChanged();
}

ShapeDescription SphereCollider::shape() const {
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Sphere;
    d.center = center();
    d.radius = radius_;
    return d;
}

}  // namespace bl
