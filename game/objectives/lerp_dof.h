#pragma once

#include "engine/core/component.h"

namespace bl {
class DepthOfField;
}

namespace game {

// Breathes a camera's focus: the depth of field's focal length eases toward `lerpTo`, and once
// within `Optimizer` of it turns back toward where it started (ping-pong) or, without ping-pong,
// stops by switching itself off.
class lerpDOF : public bl::Component {
  public:
    float lerpTo = 8;  // millimetres
    float damping = 0.25f;
    float Optimizer = 0.25f;  // millimetres
    bool PingPong = true;
    float startFL = 0;              // the focal length found on waking, unless set before
    bl::Ref<bl::DepthOfField> dof;  // the camera's own when not set

    void awake() override;
    void update() override;

  private:
    float smoothDelta_ = -1;  // the frame time, smoothed over a few frames
};

}  // namespace game
