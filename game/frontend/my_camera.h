#pragma once

#include "engine/core/component.h"
#include "game/frontend/cam_rotation.h"

namespace game {

// An orbit camera for a vehicle or an object on show: drag to orbit, the wheel (or a drag with
// the middle button, Left Alt and Left Control) to zoom, an idle orbit that starts by itself
// and eases in, a tap on a qualifying object to glide round it instead, and an obstacle
// between the camera and its target faded out.
class MyCamera : public bl::Component {
  public:
    CamRotation Rotation;
    Rays RaysCaster;

    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;

    // Looks along the camera for an object tagged "obstacle" to fade.
    void check();
    bl::GameObject* obstacle() const { return obstacle_.get(); }

  private:
    void loop(everyFrameOptions kind);
    void orbit();
    void pick();
    void fade();
    bl::Vector3 orbitPosition() const;

    bool started_ = false;
    bl::Ref<bl::GameObject> hit_;
    bl::Ref<bl::GameObject> obstacle_;
};

}  // namespace game
