#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace bl {
class Camera;
class Rigidbody;
}  // namespace bl

namespace game {

// A desktop aid for placing loose props (crates, barrels) while trying the city: with Left Alt
// held, a right-button press on the prop takes it (still, weightless, not turning); while the
// right button stays down it follows the pointer at the distance it was taken at; released, it
// falls and turns freely again. Left Alt with the horizontal or vertical axis turns the prop
// held at 100 degrees a second per unit of axis.
class Nl_DragObject : public bl::Component {
  public:
    // The camera the pointer looks through; the drawing camera when not set.
    static bl::Ref<bl::Camera> Cam;
    static constexpr float kTurnDegreesPerSecond = 100;

    float distanceZ = 0;  // metres from the camera to where the prop was taken
    bl::Vector3 offset;   // from the pointer's point to the prop's centre

    bool held() const { return held_; }
    void update() override;

  private:
    const bl::Camera* camera() const;
    void take(bl::Rigidbody& body, float distance, bl::Vector3 at);
    void release(bl::Rigidbody& body);

    bool held_ = false;
    bool hadGravity_ = true;
    std::uint32_t hadConstraints_ = 0;
};

}  // namespace game
