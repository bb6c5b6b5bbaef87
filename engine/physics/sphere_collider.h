#pragma once

#include "engine/physics/collider.h"

namespace bl {

// A ball of `radius` (local units; the largest axis of the object's scale applies).
class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    ShapeDescription shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace bl
