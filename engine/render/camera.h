#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace bl {

class World;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// A view of the world. The active camera with the highest depth draws the frame.
class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;   // metres
    float farClip = 1000;    // metres; fog thickens toward it
    float depth = 0;
    // Per layer, the distance beyond which its objects are not drawn; 0 uses farClip.
    std::array<float, 32> layerCullDistances{};

    // The drawing camera: active and enabled, with the highest depth (the first of equals).
    static Camera* main(const World& world);

    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix(float aspect) const;
    // Screen pixels (origin top-left) and the distance in front of the camera in z; z < 0 is
    // behind it.
    Vector3 worldToScreenPoint(Vector3 world) const;
    Ray screenPointToRay(Vector2 screen) const;

  private:
    Vector2 screen() const;
};

}  // namespace bl
