#pragma once

#include "engine/physics/collider.h"

namespace bl {

// A box of `size` (full extents, local units) around the collider's centre.
class BoxCollider : public Collider {
  public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 size);
    ShapeDescription shape() const override;

  private:
    Vector3 size_ = Vector3::one();
};

}  // namespace bl
