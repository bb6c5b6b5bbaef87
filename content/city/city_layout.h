#pragma once

#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace content {

// What stands on a block of the grid.
enum class BlockKind {
    Buildings,  // pavement with four buildings
    Park,       // grass
    Plaza,      // open pavement
    Helipad,    // plaza with the helicopter pad
    Ramp,       // plaza with the stunt ramp
    Harbour,    // water (blocks joined into one basin)
};

// A box standing on the ground: its footprint centre, full size and colour.
struct CityBox {
    bool operator==(const CityBox&) const = default;
    bl::Vector3 center;
    bl::Vector3 size;
    bl::Color colour;
};

// The test city, as data: a 6 x 6 grid of blocks, 800 m across, between and around 14 m
// roads. Everything the builders, the traffic, the benchmarks and the tests use is derived
// from this table, so they always agree.
class CityLayout {
  public:
    static constexpr int kBlocks = 6;
    static constexpr float kHalfSize = 400;  // metres from the centre to the city's edge
    static constexpr float kRoadWidth = 14;
    static constexpr float kBlockSize = (2 * kHalfSize - (kBlocks + 1) * kRoadWidth) / kBlocks;
    static constexpr float kPavementHeight = 0.15f;
    static constexpr float kWaterLevel = -1.2f;
    static constexpr float kHarbourFloor = -8;
    static constexpr float kGroundDepth = 10;
    // Metres of pavement between a block's kerb and its buildings.
    static constexpr float kBuildingInset = 6;
    // The layer of the ground one drives and walks on (roads, pavements, helipad, ramp), so
    // rays that look for the ground pass through vehicles and people.
    static constexpr int kGroundLayer = 9;
    // Layers the gameplay cameras stop drawing early (see CameraCulling): street props at
    // 100 m, parked cars and traffic at 150 m, painted road markings at 350 m. Only drawn
    // parts go there; colliders keep their layer, so physics is not changed by it.
    static constexpr int kStreetPropLayer = 8;
    static constexpr int kParkedCarLayer = 13;
    static constexpr int kTrafficLayer = 14;
    static constexpr int kMarkingLayer = 15;

    // The block map, south (row 0) to north, west to east: B buildings, P park, Z plaza,
    // L helipad, R ramp, H harbour.
    static constexpr std::array<const char*, kBlocks> kMap = {
        "BLBBBB",  // row 0, south
        "BBBBPB",  //
        "BBPBBB",  //
        "PBBBZH",  //
        "BBBRBH",  //
        "BBPBBH",  // row 5, north
    };

    static BlockKind kind(int col, int row);
    // Centre line of road k (0..kBlocks) running north-south (x) or east-west (z).
    static float roadCentre(int k);
    // Centre of block (col, row) on the ground.
    static bl::Vector3 blockCentre(int col, int row);

    // The solid parts, in building order.
    static std::vector<CityBox> ground();     // the asphalt, with the harbour cut out
    static std::vector<CityBox> pavements();  // raised kerbs and parks
    static std::vector<CityBox> buildings();
    static CityBox harbourFloor();
    static CityBox water();  // the sea surface volume
    static CityBox helipad();
    // The ramp: a tilted slab rising toward +z.
    static CityBox ramp();
    static bl::Quaternion rampRotation();
    // Painted road markings (no colliders).
    static std::vector<CityBox> markings();

    // Where the harbour's water lies (min and max corners on the ground plane).
    static bl::Vector3 harbourMin();
    static bl::Vector3 harbourMax();
    static bool inHarbour(bl::Vector3 p);

    // Suggested starting places.
    struct Spawn {
        bl::Vector3 position;
        bl::Quaternion rotation;
    };
    static Spawn carSpawn();
    static Spawn motorbikeSpawn();
    static Spawn helicopterSpawn();
    static std::vector<Spawn> boatSpawns();
};

}  // namespace content
