#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_path.h"

namespace bl {

class Engine;
class NavMesh;

// The navigation mesh of the running scene. A scene builder sets it; it goes with the scene.
class Navigation final : public EngineSystem {
  public:
    // The navigation of `engine`, made the first time anything asks.
    static Navigation& of(Engine& engine);

    // The mesh paths are searched on; `scene` is the scene it belongs to (World scene id).
    void setMesh(std::shared_ptr<NavMesh> mesh, int scene);
    const NavMesh* mesh() const { return mesh_.get(); }

    // A path over the running scene's mesh; false when there is no mesh or no path (see
    // NavMesh::calculatePath).
    static bool calculatePath(Vector3 start, Vector3 end, NavMeshPath& path,
                              std::uint32_t areaMask = 0xffffffffu);
    static bool samplePosition(Vector3 p, float maxDistance, Vector3* onMesh);

    void sceneUnloading(int scene) override;

  private:
    std::shared_ptr<NavMesh> mesh_;
    int scene_ = 0;
};

}  // namespace bl
