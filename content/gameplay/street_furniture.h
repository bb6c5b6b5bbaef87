#pragma once

#include <span>

#include "content/city/city_layout.h"

namespace content {

struct GameplayBuild;

// The kinds of street furniture a vehicle can knock over.
enum class FurnitureKind { Bin, Bench, Hydrant, LampPost };

// What each kind is: its size, its weight once knocked loose, the impact that knocks it loose
// and the one that counts as a crash (the cracked screen, a face, the street hearing it).
struct FurnitureLook {
    FurnitureKind kind;
    const char* name;
    bl::Vector3 size;    // metres, the box it stands in
    float mass;          // kg
    float giveWaySpeed;  // m/s: a bin or a bench goes with any push, a bolted post needs a hit
    float crashSpeed;    // m/s
};
const FurnitureLook& furnitureLook(FurnitureKind kind);

// A bin, a bench and a hydrant on the pavement of every block (by the kerb, clear of the
// walkers' line and of the corners), and every street lamp, made knockable (the lamps are
// built before). The street objects share one set of faces.
void buildStreetFurniture(GameplayBuild& b, bool renderers);

// Where the bins, benches and hydrants stand (facing out to the road).
std::span<const CityLayout::Spawn> furnitureSpots(FurnitureKind kind);

}  // namespace content
