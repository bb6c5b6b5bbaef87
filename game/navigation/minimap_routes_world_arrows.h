#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"

namespace bl::minimap {
class MinimapRoute;
}

namespace game {

// The minimap's route drawn in the world too: a band of arrows laid on the ground along the
// route's points, scrolling forwards along it, shown exactly while the route is.
class MinimapRoutesWorldArrows : public bl::Component {
  public:
    bl::Ref<bl::minimap::MinimapRoute> routes;  // taken from this object when unset
    bl::Ref<bl::LineRenderer> groundLine;       // made as a child when unset
    bl::MaterialRef arrowMaterial;
    float lineWidth = 0.5f;    // metres; at least 0.01 is used
    float scrollSpeed = 1.5f;  // texture widths per second
    bool projectToGround = true;
    std::uint32_t groundMask = 0xffffffffu;
    float rayStartHeight = 10;  // metres above a route point
    float rayMaxDistance = 100;
    float arrowHeightOffset = 0.15f;  // metres above the ground

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Lays the band along the route as it now stands.
    void RefreshWorldPath();

    const bl::MaterialRef& runtimeMaterial() const { return _runtimeMat; }

  private:
    void showBand(bl::LineRenderer& line, bool shown);
    bl::MaterialRef _runtimeMat;
    float _offsetX = 0;
    bl::Signal<>::Connection subscription_ = 0;
};

}  // namespace game
