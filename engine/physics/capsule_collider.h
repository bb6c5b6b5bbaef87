#pragma once

#include "engine/physics/collider.h"

namespace bl {

// A capsule `height` long end to end (at least twice the radius) along a local axis
// (0 x, 1 y, 2 z): the officer, the dog.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    // Out-of-range axes are refused with a log line.
    void setDirection(int axis);
    ShapeDescription shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace bl
