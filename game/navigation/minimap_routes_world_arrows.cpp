/*
 * Draws the minimap's route on the ground as a scrolling band. `awake` finds or makes the line and
 * gives it a material of its own. While the component is enabled, the route's `routeUpdated`
 * signal rebuilds the points through `RefreshWorldPath`; `update` only shows or hides the band and
 * moves its texture, so the ground rays are not cast every frame.
 */
#include "game/navigation/minimap_routes_world_arrows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/time/time.h"
#include "packages/minimap/minimap_route.h"

namespace game {

void MinimapRoutesWorldArrows::awake() {
    if (!routes) routes = getComponent<bl::minimap::MinimapRoute>();
    if (!groundLine) {
        bl::GameObject& band =
            gameObject().world().createObject("World Route Arrows", &transform());
        auto& line = band.addComponent<bl::LineRenderer>();
        line.useWorldSpace = true;
        groundLine = &line;
    }
    if (!arrowMaterial) {
        arrowMaterial = bl::makeMaterial("RouteArrows", bl::Color::hex(0x35d0ff));
        arrowMaterial->setTexture("_MainTex", "route_arrows");
    }
    // The band's own copy, so its scrolling leaves the shared material alone.
    _runtimeMat = std::make_shared<bl::Material>(*arrowMaterial);
    groundLine->material = _runtimeMat;
    showBand(*groundLine, false);
}

void MinimapRoutesWorldArrows::showBand(bl::LineRenderer& line, bool shown) {
    // A band of its own is shown and hidden with its object, so it can be seen from outside.
    if (&line.gameObject() == &gameObject()) {
        // Here the line shares this component's object, and hiding that object would take
        // everything else on it along.
        line.setEnabled(shown);
    } else {
        line.gameObject().setActive(shown);
    }
}

void MinimapRoutesWorldArrows::onEnable() {
    // `routes` has to be set by now, as `awake` tries to do; without it nothing is subscribed and
    // route changes do not reach the band.
    if (bl::minimap::MinimapRoute* r = routes.get()) {
        subscription_ = r->routeUpdated.add([this] { RefreshWorldPath(); });
    }
}

void MinimapRoutesWorldArrows::onDisable() {
    if (bl::minimap::MinimapRoute* r = routes.get()) r->routeUpdated.remove(subscription_);
    subscription_ = 0;
}

void MinimapRoutesWorldArrows::RefreshWorldPath() {
    bl::LineRenderer* line = groundLine.get();
    if (!line) return;
    const bl::minimap::MinimapRoute* r = routes.get();
    // Fewer than two points make no line, so the old points are cleared rather than left lying on
    // the ground.
    if (!r || !r->isCalculating() || r->positions().size() < 2) {
        line->positions.clear();
        return;
    }
    std::vector<bl::Vector3> points;
    points.reserve(r->positions().size());
    for (bl::Vector3 p : r->positions()) {
        if (projectToGround) {
            bl::RaycastHit hit;
            // Starting above the point finds ground that rises over it: with the defaults, from 10
            // m above to 90 m below. When the ray misses, the route point's own height is used,
            // and the offset is added either way.
            if (bl::Physics::raycast(p + bl::Vector3::up() * rayStartHeight, bl::Vector3::down(),
                                     &hit, rayMaxDistance, groundMask, bl::QueryTriggers::Ignore)) {
                p = hit.point;
            }
        }
        points.push_back(p + bl::Vector3::up() * arrowHeightOffset);
    }
    line->positions = std::move(points);
    line->startWidth = line->endWidth = std::max(lineWidth, 0.01f);
}

void MinimapRoutesWorldArrows::update() {
    bl::LineRenderer* line = groundLine.get();
    if (!line) return;
    const bl::minimap::MinimapRoute* r = routes.get();
    const bool shown = r && r->isShowing();
    showBand(*line, shown);
    if (!shown) return;
    _offsetX -= scrollSpeed * engine().time().deltaTime();
    // Wraps the offset back into the range 0 to 1, so it stays small however long the route is
    // shown. At 1.5 widths a second, a 0.02 s frame takes off 0.03: 0.01 becomes -0.02, then 0.98.
    _offsetX -= std::floor(_offsetX);
    // Materials may name their main texture either way, so only the slots this one has are moved.
    for (const char* slot : {"_MainTex", "_BaseMap"}) {
        if (_runtimeMat->hasProperty(slot)) _runtimeMat->setTextureOffset(slot, {_offsetX, 0});
    }
}

}  // namespace game
