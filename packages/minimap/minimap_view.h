#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace bl::minimap {

class Minimap;

// A picture of the minimap on the HUD (the widget the platform draws the map into): how much
// of the world it shows and how. Points are projected into the widget's square as -1..1 on
// each axis, x to the right and y down, (0, 0) at its centre.
class MinimapView : public Component {
  public:
    Ref<Minimap> map;
    // Metres from the centre to the rim, in the corner view.
    float radius = 140;
    // The whole world, north up, in place of the corner view (the full-screen map).
    bool wholeMap = false;

    // The ground point shown at the view's centre, the view's half-size in metres and how far
    // it is turned (degrees clockwise from north pointing up). A missing map gives the world's
    // origin, north up.
    Vector3 centre() const;
    float halfSize() const;
    float rotation() const;

    Vector2 project(Vector3 world) const;
    // Inside the view's square.
    static bool inside(Vector2 p) { return p.x >= -1 && p.x <= 1 && p.y >= -1 && p.y <= 1; }
    // A point beyond the rim moved onto it along the line from the centre (`margin` inside).
    static Vector2 pinned(Vector2 p, float margin = 0.1f);
};

}  // namespace bl::minimap
