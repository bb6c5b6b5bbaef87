#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_path.h"

namespace bl {

class NavMeshSource;
namespace nav_detail {
struct MeshState;
}

// How the surface is found: the walker's size and the grid it is measured on.
struct NavMeshSettings {
    float cellSize = 0.5f;       // metres across a grid cell (smaller: finer, slower to build)
    float cellHeight = 0.2f;     // metres
    float agentRadius = 0.6f;    // metres kept clear of walls
    float agentHeight = 2.0f;    // metres of headroom needed
    float agentMaxClimb = 0.5f;  // metres of step (kerbs) an agent walks up
    float agentMaxSlope = 40;    // degrees
    int tileCells = 64;          // grid cells along a tile's side
};

// A navigation mesh built from level geometry (Recast) and searched for paths (Detour).
class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh from `source`; false (with a log line) when nothing walkable came of it.
    bool build(const NavMeshSource& source, const NavMeshSettings& settings = {});
    bool empty() const;

    // A path from `start` to `end` (each first moved to the nearest surface within a few
    // metres). True for complete and partial paths, as the caller usually draws either.
    bool calculatePath(Vector3 start, Vector3 end, NavMeshPath& path,
                       std::uint32_t areaMask = 0xffffffffu) const;
    // The nearest point of the surface within `maxDistance` metres.
    bool samplePosition(Vector3 p, float maxDistance, Vector3* onMesh) const;

  private:
    std::unique_ptr<nav_detail::MeshState> state_;
};

}  // namespace bl
