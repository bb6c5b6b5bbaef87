/*
 * Draws a navigation path on the line renderer beside it, once on waking and then on a timer.
 * `Draw` drops both ends to the ground, searches the path, scrolls the texture and hands over the
 * corners. `Stop` clears the line and halts the timer through `stopped`, which the next `Draw`
 * with a destination lifts again. The keyboard component at the end calls these same two methods.
 */
#include "game/navigation/navmesh_path_draw.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/line_renderer.h"
#include "engine/time/time.h"

namespace game {

void NavmeshPathDraw::awake() {
    lr = getComponent<bl::LineRenderer>();
    if (bl::LineRenderer* own = lr.get()) {
        own->useWorldSpace = true;
        if (!own->material) {
            own->material = bl::makeMaterial("material/path_mat", bl::Color::hex(0x35d0ff));
            own->material->setTexture("_MainTex", "route_arrows");
        }
    }
    if (!lineRenderer) lineRenderer = lr;
    path = {};
    Draw();
}

void NavmeshPathDraw::update() {
    if (!recalculatePath || stopped) return;
    time += engine().time().deltaTime();
    if (time >= recalculationTime) {
        // The surplus is dropped, not carried over: with 0.04 s frames and the default 0.1 s, a
        // redraw comes every third frame, at 0.12 s.
        time = 0;
        Draw();
    }
}

bl::Vector3 NavmeshPathDraw::onGround(bl::Vector3 p) const {
    bl::RaycastHit hit;
    // The ray starts at the point itself, so only what lies below it is found. The height taken is
    // that of the hit collider's object, not of the spot that was hit; with no hit the point is
    // kept as it is.
    if (bl::Physics::raycast(p, bl::Vector3::down(), &hit, std::numeric_limits<float>::infinity(),
                             groundLayers) &&
        hit.collider) {
        p.y = hit.collider->transform().position().y;
    }
    return p;
}

void NavmeshPathDraw::Draw() {
    if (!destination) return;
    stopped = false;
    const bl::Vector3 end = onGround(destination->transform().position());
    const bl::Vector3 from =
        startPoint ? startPoint->transform().position() : transform().position();
    const bl::Vector3 begin = onGround(from);
    // Emptied first, so corners of the previous search cannot linger in the new line.
    path = {};
    bl::Navigation::calculatePath(begin, end, path);
    textureOffset += textureSpeed * engine().time().deltaTime();
    if (bl::LineRenderer* line = lineRenderer.get(); line && line->material) {
        line->material->setTextureOffset("_MainTex", {textureOffset, 0});
    }
    if (bl::LineRenderer* own = lr.get()) own->positions = path.corners;
}

void NavmeshPathDraw::Stop() {
    stopped = true;
    if (bl::LineRenderer* own = lr.get()) own->positions.clear();
}

void DrawAndStopInputs::update() {
    NavmeshPathDraw* d = draw.get();
    if (!d) return;
    const bl::Input& input = engine().input();
    if (input.getKeyDown(bl::Key::S)) d->Stop();
    // Tested after S, so with both keys pressed in one frame the path ends up drawn.
    if (input.getKeyDown(bl::Key::A)) d->Draw();
}

}  // namespace game
