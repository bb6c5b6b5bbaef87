/*
 * Keeps a line renderer on the navigation path between two objects. Each physics step searches the
 * path anew, thickens its corners with `densify` and scrolls the texture, then sets the object's
 * height. `awake` and `onDestroy` look after the one shared `Instance`.
 */
#include "game/navigation/map_line.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/render/line_renderer.h"
#include "engine/time/time.h"

namespace game {

bl::Ref<MapLine> MapLine::Instance;

std::vector<bl::Vector3> MapLine::densify(const std::vector<bl::Vector3>& corners, int factor) {
    if (corners.size() < 2) return corners;
    const int f = std::max(factor, 0);
    std::vector<bl::Vector3> out;
    out.reserve((corners.size() - 1) * static_cast<std::size_t>(f + 1) + 1);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        // Each stretch adds its first corner but not its last, which the next stretch or the final
        // push_back adds, so no corner comes twice. At factor 5, t runs from 1/6 to 5/6.
        out.push_back(corners[i]);
        for (int j = 1; j <= f; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(f + 1);
            out.push_back(bl::Vector3::lerp(corners[i], corners[i + 1], t));
        }
    }
    out.push_back(corners.back());
    return out;
}

void MapLine::awake() {
    if (Instance && Instance.get() != this) {
        gameObject().world().destroy(gameObject());
        return;
    }
    Instance = this;
}

void MapLine::onDestroy() {
    // A second copy being destroyed must not clear the reference to the one that stays.
    if (Instance.get() == this) Instance = nullptr;
}

void MapLine::start() {
    if (!lineRenderer) lineRenderer = getComponent<bl::LineRenderer>();
    navMeshPath = {};
}

void MapLine::fixedUpdate() {
    if (startPoint && endPoint) UpdatePath();
    const bl::Vector3 p = transform().position();
    transform().setPosition({p.x, position.y, p.z});
}

void MapLine::UpdatePath() {
    // Searched into a local, so a failed search leaves `navMeshPath` whole; the early return also
    // holds the scrolling still.
    bl::NavMeshPath found;
    // An unreachable end keeps the line it had.
    if (!bl::Navigation::calculatePath(startPoint->transform().position(),
                                       endPoint->transform().position(), found)) {
        return;
    }
    navMeshPath = std::move(found);
    bl::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    line->positions = densify(navMeshPath.corners, interpolationFactor);
    textureOffset += textureSpeed * engine().time().deltaTime();
    line->material->setTextureOffset("_MainTex", {textureOffset, 0});
}

}  // namespace game
