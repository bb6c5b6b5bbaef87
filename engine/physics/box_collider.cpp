/*
 * Keeps the box's extents at zero or above, reports each size set as a shape change and describes
 * the box unscaled.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>

namespace bl {

void BoxCollider::setSize(Vector3 size) {
    size_ = {std::max(size.x, 0.0f), std::max(size.y, 0.0f), std::max(size.z, 0.0f)};
    shapeChanged();
}

ShapeDescription BoxCollider::shape() const {
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Box;
    d.center = center();
    d.size = size_;
    return d;
}

}  // namespace bl
