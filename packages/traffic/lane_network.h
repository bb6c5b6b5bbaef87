#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace bl::traffic {

// One stretch of a driving lane, start to end, and the lanes a car may take after it.
struct LaneSegment {
    Vector3 start;
    Vector3 end;
    float speedLimit = 40;  // km/h
    std::vector<int> next;

    float length() const { return Vector3::distance(start, end); }
    Vector3 direction() const { return (end - start).normalized(); }
};

// The city's driving lanes: straight segments joined where a car may go on from one to the
// next (across an intersection, round a corner).
class LaneNetwork {
  public:
    int addSegment(Vector3 start, Vector3 end, float speedLimit = 40);
    // Cars at the end of `from` may go on along `to`. Unknown indices are refused with a log
    // line.
    void connect(int from, int to);

    int size() const { return static_cast<int>(segments_.size()); }
    // Segment i; the first one for an index out of range (with a log line).
    const LaneSegment& segment(int i) const;
    // The segment nearest to `p` (-1 when there are none) and how far along it `p` lies.
    int nearest(Vector3 p, float* along = nullptr) const;
    // The point `along` metres from the segment's start, clamped to the segment.
    Vector3 pointAt(int segment, float along) const;

  private:
    std::vector<LaneSegment> segments_;
};

}  // namespace bl::traffic
