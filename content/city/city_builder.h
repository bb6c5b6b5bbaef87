#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace bl {
class GameObject;
class NavMesh;
class NavMeshSource;
class World;
struct NavMeshSettings;
namespace traffic {
class LaneNetwork;
}
}  // namespace bl

namespace content {

struct CityOptions {
    bool renderers = true;  // benchmarks and physics tests leave the drawing out
    bool navMesh = true;    // build the navigation mesh and make it the scene's
};

// What buildCity made.
struct City {
    bl::Ref<bl::GameObject> root;   // "City", holding everything
    bl::Ref<bl::GameObject> water;  // "Water": the harbour's volume, a trigger tagged "Water"
    std::shared_ptr<bl::NavMesh> navMesh;  // null without CityOptions::navMesh
    std::shared_ptr<const bl::traffic::LaneNetwork> lanes;
};

// Builds the test city into the active scene: static colliders for the ground, kerbs,
// buildings, helipad, ramp and harbour; batched static renderers in distinct colours; the
// navigation mesh; the traffic lanes.
City buildCity(bl::World& world, const CityOptions& options = {});

// The city's driving lanes: two per road between junctions, driving on the right, joined at
// every junction straight on, left and right.
std::shared_ptr<bl::traffic::LaneNetwork> cityLanes();
// The city's walkable geometry for a navigation mesh.
bl::NavMeshSource cityNavSource();
// Navigation settings sized for cars on the city's roads.
bl::NavMeshSettings cityNavSettings();

}  // namespace content
