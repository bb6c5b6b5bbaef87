#pragma once

#include "engine/core/component.h"

namespace bl {

// A camera's depth of field, beside the Camera on its object: the lens's focal length sets how
// shallow the sharp band is (a longer lens blurs more around the focus).
class DepthOfField : public Component {
  public:
    float focusDistance = 10;  // metres from the camera
    float focalLength = 50;    // millimetres, 1..300
    float aperture = 5.6f;     // f-number
};

}  // namespace bl
