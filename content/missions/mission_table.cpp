/*
 * Holds the fixed table of all 25 missions and the city coordinates they are laid out with. The
 * rows are built once, on the first call of all(), from road centres plus a lane offset; crime and
 * speed missions are written out here and the air and sea ones are taken over from AirSeaTable.
 * Mission numbers double as positions in the table, so rows have to be added in number order
 * without gaps. The rest of the mission code reads places, routes and texts from these rows.
 */
#include "content/missions/mission_table.h"

#include <array>
#include <string>

#include "content/missions/air_sea_levels.h"

namespace content {

namespace {

using bl::Color;
using bl::Quaternion;
using bl::Vector3;
using Spawn = CityLayout::Spawn;

// Lanes keep to the right: a northbound car drives 3.5 m east of the road's centre line.
constexpr float kLane = 3.5f;

float road(int k) {
    return CityLayout::roadCentre(k);
}

// Places start 0.2 above the ground; yaw is in degrees, 0 for north and 180 for south.
Spawn heading(float x, float z, float yaw) {
    return {{x, 0.2f, z}, Quaternion::euler(0, yaw, 0)};
}

// An anticlockwise loop on four roads (east and west roads by index, south and north rows),
// corner by corner from its south-east corner, in the lanes a car drives in.
std::vector<Vector3> loop(int east, int west, int south, int north) {
    // Going round anticlockwise, the car drives north on the east road, west on the north one,
    // south on the west one and east on the south one. Its right-hand lane is therefore always on
    // the outer side, so each road's centre is moved 3.5 m outwards.
    const float xe = road(east) + kLane, xw = road(west) - kLane;
    const float zs = road(south) - kLane, zn = road(north) + kLane;
    return {{xe, 0, zs}, {xe, 0, zn}, {xw, 0, zn}, {xw, 0, zs}};
}

// Called once by all(). A row's place in the vector must equal its number, because at() indexes by
// it.
std::vector<MissionDefinition> table() {
    const Spawn none{};
    const Color chase = Color::hex(0xc62828), place = Color::hex(0xef6c00);
    const Color speed = Color::hex(0x1565c0), air = Color::hex(0x00838f),
                sea = Color::hex(0x283593);
    std::vector<MissionDefinition> rows;
    auto crime = [&](int n, MissionKind kind, const char* title, const char* briefing,
                     const char* target, Color colour, Spawn start, Spawn level,
                     std::vector<Vector3> route = {}, int routeStart = 0) {
        rows.push_back(
            {n, kind, title, briefing, target, colour, start, level, std::move(route), routeStart});
    };
    // These missions have no start, level or route in the table, and their title also serves as
    // the objective text.
    auto other = [&](int n, MissionKind kind, const std::string& title, const char* briefing,
                     Color colour) {
        rows.push_back({n, kind, title, briefing, title, colour, none, none, {}, 0});
    };

    // The getaway car waits ahead of the player in the same lane: here the player starts at
    // road(0) + 60 and the car at road(0) + 100, a lead of 40 m.
    crime(0, MissionKind::Chase, "BANK ROBBERY", "Robbers are escaping the city bank. Stop them!",
          "BANK ROBBERY", chase, MissionTable::bank(), heading(road(4) + kLane, road(0) + 100, 0),
          loop(4, 3, 1, 5), 1);
    crime(1, MissionKind::Destination, "PLANE CRASH",
          "A plane came down by the ramp plaza. Get there first!", "PLANE CRASH", place,
          MissionTable::bank(), heading(road(4) + kLane, road(3) + 20, 0));
    other(2, MissionKind::SpeedCapture, "SPEED 100", "Reach 100 km/h on the motorbike.", speed);
    // The empty route stands for the long loop; corner 1 is its north-east one, ahead of this
    // northbound car.
    crime(3, MissionKind::Chase, "KIDNAP", "A child was taken. Catch the kidnappers' car!",
          "RESCUE CHILD", chase, MissionTable::bank(), heading(road(4) + kLane, road(1) + 20, 0),
          {}, 1);
    crime(4, MissionKind::Destination, "CAR ACCIDENT",
          "A crash at the north end of the avenue. Secure the scene!", "CAR ACCIDENT", place,
          MissionTable::bank(), heading(road(4) + kLane, road(5) + 40, 0));
    other(5, MissionKind::SpeedCapture, "SPEED 200", "Reach 200 km/h in the police car.", speed);
    crime(6, MissionKind::Chase, "DRUG PERSON", "A drunk driver is speeding north. Pull him over!",
          "DRANK WINE", chase, heading(road(5) + kLane, road(0) + 60, 0),
          heading(road(5) + kLane, road(0) + 110, 0), loop(5, 4, 1, 5), 1);
    crime(7, MissionKind::Destination, "BOMB BLAST",
          "A bomb went off uptown. Rush to the blast site!", "BOMB BLAST", place,
          heading(road(2) + kLane, road(0) + 60, 0), heading(road(2) + kLane, road(4) - 20, 0));
    other(8, MissionKind::SpeedCapture, "SPEED 250", "Reach 250 km/h in the police car.", speed);
    crime(9, MissionKind::Chase, "SMUGGLING", "Smugglers are running south. Don't let them go!",
          "SMUGGLING", chase, heading(road(1) - kLane, road(5) + 38, 180),
          heading(road(1) - kLane, road(5) - 2, 180), {}, 3);
    for (const AirSeaLevel& level : AirSeaTable::all()) {
        const bool boat = level.number >= 20;
        // The row stores the briefing as its own string, so the pointer from c_str() is needed
        // only during this call.
        other(level.number, boat ? MissionKind::Boat : MissionKind::Helicopter, level.title,
              level.briefing.c_str(), boat ? sea : air);
    }
    return rows;
}

}  // namespace

std::span<const MissionDefinition> MissionTable::all() {
    // Being static, the rows keep their addresses for the whole run, which the level templates
    // count on when they hold a pointer to one.
    static const std::vector<MissionDefinition> rows = table();
    return rows;
}

const MissionDefinition& MissionTable::at(int number) {
    // The number must be 0 to 24; it is used as an index as it is.
    return all()[static_cast<std::size_t>(number)];
}

CityLayout::Spawn MissionTable::bank() {
    return heading(road(4) + kLane, road(0) + 60, 0);
}

// The roads run from 4 in the east to 1 in the west, a wider loop than the one-block ones of
// missions 0 and 6.
std::vector<bl::Vector3> MissionTable::longRoute() {
    return loop(4, 1, 1, 5);
}

}  // namespace content
