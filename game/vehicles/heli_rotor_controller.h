#pragma once

#include <string>
#include "engine/core/component.h"

#include "engine/math/vector3.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// Spins one rotor about one of its local axes at the speed the flight controller sets.
class HeliRotorController : public bl::Component {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    bool InverceRotate = false;
    Axis RotateAxis = Axis::Y;
    float rotateDegree = 0;
    bl::Vector3 OriginalRotate;  // local angles (degrees) taken at start
    // The model that draws these blades, and the material angle it reads them from
    // ("_MainRotorAngle", "_TailRotorAngle"); absent: only this object turns.
    bl::Ref<bl::MeshRenderer> drawnBy;
    std::string angleProperty;

    // Degrees per second, 0..3000.
    float RotarSpeed() const { return rotarSpeed_; }
    void setRotarSpeed(float degreesPerSecond);

    void start() override;
    void update() override;

  private:
    float rotarSpeed_ = 0;
};

}  // namespace game
