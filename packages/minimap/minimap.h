#pragma once

#include "engine/core/component.h"

namespace bl {
class Camera;
}

namespace bl::minimap {

class MinimapRoute;

// The minimap on the HUD: the overhead camera it shows (one per vehicle and one on foot) and
// the route drawn on it.
class Minimap : public Component {
  public:
    Ref<MinimapRoute> route;

    // Shows `camera`'s view; the cameras shown before are switched off, so only one draws.
    void showCamera(Camera* camera);
    Camera* shownCamera() const { return shown_.get(); }

  private:
    Ref<Camera> shown_;
};

}  // namespace bl::minimap
