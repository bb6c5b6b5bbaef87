/*
 * Stores one mesh per engine with the id of its scene, and answers the static queries from the
 * current engine's mesh. Since of() creates the system on demand, a query made before any mesh is
 * set just returns false.
 */
#include "engine/navigation/navigation.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh.h"

namespace bl {

Navigation& Navigation::of(Engine& engine) {
    if (Navigation* n = engine.system<Navigation>()) return *n;
    return engine.addSystem(std::make_unique<Navigation>());
}

void Navigation::setMesh(std::shared_ptr<NavMesh> mesh, int scene) {
    mesh_ = std::move(mesh);
    scene_ = scene;
}

bool Navigation::calculatePath(Vector3 start, Vector3 end, NavMeshPath& path,
                               std::uint32_t areaMask) {
    const NavMesh* m = of(Engine::current()).mesh();
    if (!m) {
        // Emptied so that a reused path does not keep its old corners.
        path.clear();
        return false;
    }
    return m->calculatePath(start, end, path, areaMask);
}

bool Navigation::samplePosition(Vector3 p, float maxDistance, Vector3* onMesh) {
    const NavMesh* m = of(Engine::current()).mesh();
    return m && m->samplePosition(p, maxDistance, onMesh);
}

void Navigation::sceneUnloading(int scene) {
    // Unloading a different scene leaves the mesh in place.
    if (scene == scene_) mesh_.reset();
}

}  // namespace bl
