/*
 * Keeps the city's pavement rings and works out where a walker can cross from a ring's corner to a
 * facing block. crossingsAt() turns the corner number into signs, asks across() for a neighbour
 * along x and then along z, and builds the two kerb points of each crossing from the rings'
 * centres, outer and inner sizes. Rings are named by index, and add() only appends, so an index it
 * has returned keeps its meaning.
 */
#include "game/character/sidewalks.h"

#include <cmath>

namespace game {

using bl::Vector3;

int Sidewalks::add(const Pavement& ring) {
    rings_.push_back(ring);
    return size() - 1;
}

const Pavement& Sidewalks::ring(int i) const {
    return rings_[i >= 0 && i < size() ? static_cast<std::size_t>(i) : 0];
}

void Sidewalks::cornerSigns(int corner, int* sx, int* sz) {
    // Anticlockwise from the south-west, as Pavement::corners().
    static constexpr int kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The second modulo brings negative corners into range: corner -1 gives (-1 + 4) % 4 = 3.
    const int* s = kSigns[((corner % 4) + 4) % 4];
    *sx = s[0];
    *sz = s[1];
}

int Sidewalks::cornerAt(int sx, int sz) {
    if (sz < 0) return sx < 0 ? 0 : 1;
    return sx > 0 ? 2 : 3;
}

int Sidewalks::across(int i, bool alongX, int sign) const {
    const Pavement& a = ring(i);
    int best = -1;
    float nearest = 0;
    for (int j = 0; j < size(); ++j) {
        const Pavement& b = rings_[static_cast<std::size_t>(j)];
        const float ahead =
            (alongX ? b.centre.x - a.centre.x : b.centre.z - a.centre.z) * static_cast<float>(sign);
        const float aside = alongX ? b.centre.z - a.centre.z : b.centre.x - a.centre.x;
        // Skips ring i itself (ahead is 0), rings behind it and rings whose centres are over 1 m
        // out of line.
        if (ahead <= 0 || std::abs(aside) > 1) continue;
        // The gap between facing kerbs: centres 60 m apart with outer sizes of 25 each leave a 10
        // m road.
        const float road = ahead - a.outer - b.outer;
        if (road <= 0 || road > kWidestRoad) continue;
        if (best < 0 || ahead < nearest) {
            best = j;
            nearest = ahead;
        }
    }
    return best;
}

std::vector<Sidewalks::Crossing> Sidewalks::crossingsAt(int i, int corner) const {
    std::vector<Crossing> out;
    if (i < 0 || i >= size()) return out;
    const Pavement& a = ring(i);
    int sx = 0, sz = 0;
    cornerSigns(corner, &sx, &sz);
    const float fx = static_cast<float>(sx), fz = static_cast<float>(sz);
    const float middle = (a.outer + a.inner) * 0.5f;
    // Over the road to the east or west of the corner, then to its north or south.
    if (const int j = across(i, true, sx); j >= 0) {
        const Pavement& b = ring(j);
        const float bm = (b.outer + b.inner) * 0.5f;
        // The arrival corner flips only the sign along the crossing: going east from corner 1 (1,
        // -1) lands on corner 0 (-1, -1).
        out.push_back({j, cornerAt(-sx, sz),
                       a.centre + Vector3{fx * (a.outer - kKerbMargin), 0, fz * middle},
                       b.centre + Vector3{-fx * (b.outer - kKerbMargin), 0, fz * bm}});
    }
    if (const int j = across(i, false, sz); j >= 0) {
        const Pavement& b = ring(j);
        const float bm = (b.outer + b.inner) * 0.5f;
        out.push_back({j, cornerAt(sx, -sz),
                       a.centre + Vector3{fx * middle, 0, fz * (a.outer - kKerbMargin)},
                       b.centre + Vector3{fx * bm, 0, -fz * (b.outer - kKerbMargin)}});
    }
    return out;
}

}  // namespace game
