#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bl {
class GameObject;
}

namespace game {

class MyCamera;
class CameraLerpBetweenTargets;
class PlayerSelection;

// The garage's close look at the vehicle on show: the camera leaves its rig between the bays
// and orbits the vehicle (`MyCamera`: drag or arrows to turn, the wheel or W and S to come
// closer or go back, an idle orbit when left alone); the garage's panels give way to the
// close-up's own until it is closed, and the camera glides back to its bay.
class GarageCloseUp : public bl::Component {
  public:
    bl::Ref<PlayerSelection> garage;
    bl::Ref<MyCamera> orbit;                // on the garage camera, off while closed
    bl::Ref<CameraLerpBetweenTargets> rig;  // the same camera's glide between bays
    bl::Ref<bl::GameObject> garageUi;       // hidden while the close-up is open
    bl::Ref<bl::GameObject> closeUpUi;      // shown while it is open
    float turnSpeed = 90;                   // degrees a second, by the arrows
    float zoomSpeed = 4;                    // metres a second, by W and S

    void Open();
    void Close();
    bool IsOpen() const { return open_; }

    void update() override;

  private:
    bool open_ = false;
};

}  // namespace game
