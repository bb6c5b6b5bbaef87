#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_path.h"

namespace bl {

// Walks its object over the running scene's navigation mesh toward a destination (enemy boats
// and tanks on patrol, pedestrians). It moves the transform itself each frame, on the surface.
class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;          // metres per second at most
    float acceleration = 8;      // m/s^2
    float angularSpeed = 120;    // degrees per second of turning
    float stoppingDistance = 0;  // metres from the destination where it stops
    float repathInterval = 1;    // seconds between path updates while moving
    bool isStopped = false;      // holds still, keeping its path

    // Plans a path there; false when none exists (the agent then keeps still).
    bool setDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void resetPath();
    // Moves at once to the surface nearest `p`; false when there is none within 2 m.
    bool warp(Vector3 p);

    bool hasPath() const { return !path_.corners.empty(); }
    const NavMeshPath& path() const { return path_; }
    // Metres left along the path (0 without one).
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    // Standing on the navigation mesh.
    bool isOnNavMesh() const;

    void update() override;

  private:
    bool plan();
    Vector3 destination_;
    NavMeshPath path_;
    std::size_t corner_ = 1;
    Vector3 velocity_;
    float sinceRepath_ = 0;
};

}  // namespace bl
