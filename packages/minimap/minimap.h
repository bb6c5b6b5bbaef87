#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "packages/minimap/minimap_area.h"
#include "packages/minimap/minimap_icon.h"

namespace bl::minimap {

class MinimapRoute;

// One icon as the map shows it this frame.
struct MinimapMark {
    MinimapIconKind kind;
    Vector3 position;
    bool pinned;
};

// The minimap on the HUD: the overhead camera it shows (one per vehicle and one on foot), the
// ground seen from above, the icons and the route drawn on it.
//
// The map is centred on the shown camera (it rides on whatever the player uses) and turned by
// the heading of `player` when set, else of the camera's parent. A mission sets its goal by
// pointing the route's destination at it and starting the route: the destination is then
// marked as the target, with no icon of its own needed.
class Minimap : public Component {
  public:
    Ref<MinimapRoute> route;
    // The player's vehicle or the officer; may be absent.
    Ref<GameObject> player;
    // The ground from above, in drawing order, and the world's extent (the full map's frame).
    std::vector<MinimapArea> areas;
    Vector2 worldMin{-400, -400};
    Vector2 worldMax{400, 400};
    // True turns the map so the player's heading points up; false keeps north up.
    bool headingUp = false;

    // Shows `camera`'s view; the cameras shown before are switched off, so only one draws.
    void showCamera(Camera* camera);
    Camera* shownCamera() const { return shown_.get(); }

    // Where the map is centred (on the ground plane) and the player's heading, in degrees
    // clockwise from north (+z).
    Vector3 centre() const;
    float heading() const;
    // The active icons of the scene, with the route's destination as the target while the
    // route is shown.
    std::vector<MinimapMark> marks() const;

  private:
    const GameObject* follows() const;
    Ref<Camera> shown_;
};

}  // namespace bl::minimap
