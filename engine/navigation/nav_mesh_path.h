#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace bl {

enum class PathStatus {
    Complete,  // reaches the destination
    Partial,   // the destination cannot be reached; the path ends as near to it as it can
    Invalid,   // no path: the start or the destination is off the navigation mesh
};

// A path over the navigation mesh: its corners from start to end, on the surface.
struct NavMeshPath {
    std::vector<Vector3> corners;
    PathStatus status = PathStatus::Invalid;

    void clear() {
        corners.clear();
        status = PathStatus::Invalid;
    }
    // Metres along the corners.
    float length() const {
        float l = 0;
        for (std::size_t i = 1; i < corners.size(); ++i)
            l += Vector3::distance(corners[i - 1], corners[i]);
        return l;
    }
};

}  // namespace bl
