/*
 * Stores lanes as straight segments and answers position queries on them. A segment's index is its
 * id and stays valid because segments are only appended. Both ends of a connection must have been
 * added before connect is called.
 */
#include "packages/traffic/lane_network.h"

#include <algorithm>

#include "engine/log/log.h"

namespace bl::traffic {

int LaneNetwork::addSegment(Vector3 start, Vector3 end, float speedLimit) {
    segments_.push_back({start, end, speedLimit, {}});
    return size() - 1;
}

void LaneNetwork::connect(int from, int to) {
    if (from < 0 || from >= size() || to < 0 || to >= size()) {
        logError("lane connection ", from, " -> ", to, " names a lane that does not exist (",
                 size(), " lanes)");
        return;
    }
    segments_[static_cast<std::size_t>(from)].next.push_back(to);
}

// The reference points into the vector, so a later addSegment can invalidate it. With no segments
// at all, a shared default one is returned.
const LaneSegment& LaneNetwork::segment(int i) const {
    static const LaneSegment none;
    if (i < 0 || i >= size()) {
        logError("lane ", i, " out of range 0..", size() - 1);
        return segments_.empty() ? none : segments_.front();
    }
    return segments_[static_cast<std::size_t>(i)];
}

int LaneNetwork::nearest(Vector3 p, float* along) const {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < size(); ++i) {
        const LaneSegment& s = segments_[static_cast<std::size_t>(i)];
        const float len = s.length();
        // Projects p onto the lane and clamps to its ends. For a lane from x 0 to 10, a point at x
        // 13, z 4 gives t = 10 and a distance of 5.
        const float t =
            len > 0 ? std::clamp(Vector3::dot(p - s.start, s.direction()), 0.0f, len) : 0.0f;
        const float d = Vector3::distance(p, s.start + s.direction() * t);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (along) *along = t;
        }
    }
    return best;
}

Vector3 LaneNetwork::pointAt(int i, float along) const {
    const LaneSegment& s = segment(i);
    return s.start + s.direction() * std::clamp(along, 0.0f, s.length());
}

}  // namespace bl::traffic
