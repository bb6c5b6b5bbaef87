/*
 * Holds the helicopter and boat missions, numbers 10 to 24, as a table and turns each row into a
 * level template stored in the game controller's list. A row describes either a group of enemy
 * units or a car fleeing round a route, and whichever list is filled decides which builder runs
 * when the level is spawned. The templates keep pointers to the rows, so the table must outlive
 * them; it is built once and never changed. The links to the controller, results and radars are
 * copied into each template.
 */
#include "content/missions/air_sea_levels.h"

#include <cmath>

#include "content/audio/sound_bank.h"
#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/air_sea_missions.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/objectives/enemy_parent.h"
#include "game/objectives/heli_chase_car.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/vehicles/radar_item.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/waypoint_container.h"

namespace content {

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;
using Look = EnemyLook;

constexpr float kLane = 3.5f;
constexpr float kChaseSpeed = 55;  // km/h: a helicopter closes on it, a car on foot would not

// Used for x and z alike, as block below is, so the table relies on the streets being spaced the
// same both ways.
float road(int k) {
    return CityLayout::roadCentre(k);
}
float block(int k) {
    return CityLayout::blockCentre(k, 0).x;
}

// An anticlockwise loop on four roads, corner by corner from its south-east corner, in the
// lanes a car drives in.
std::vector<Vector3> loop(int east, int west, int south, int north) {
    // Offsets keep the car on the right: northbound it is east of the centre line, westbound north
    // of it. Corner 0 is south-east, 1 north-east, 2 north-west and 3 south-west, and routeStart
    // counts in this order. loop(2, 0, 0, 2) therefore begins at road 2 plus 3.5 in x and road 0
    // minus 3.5 in z.
    const float xe = road(east) + kLane, xw = road(west) - kLane;
    const float zs = road(south) - kLane, zn = road(north) + kLane;
    return {{xe, 0, zs}, {xe, 0, zn}, {xw, 0, zn}, {xw, 0, zs}};
}

// How much a unit takes: two of the helicopter's missiles (25 each) for a truck or a patrol
// boat, three for a tank or a gunboat, unless a row makes it harder.
int toughness(Look look) {
    return look == Look::Truck || look == Look::PatrolBoat ? 50 : 75;
}

// The height in the given position is ignored and the pavement's used, so rows write 0. Health of
// zero or less means the usual toughness for that look; a row passing 100 asks for four missiles
// of 25. Patrol points are written relative to the unit's spot, not as places in the city.
EnemyUnitKind land(Vector3 at, float heading, Look look, std::vector<Vector3> patrol = {},
                   int health = 0, float interval = 5) {
    if (health <= 0) health = toughness(look);
    return {WeaponSet::Helicopter,
            {at.x, CityLayout::kPavementHeight, at.z},
            heading,
            std::move(patrol),
            look,
            health,
            interval};
}

EnemyUnitKind sea(float x, float z, float heading, Look look, std::vector<Vector3> patrol = {},
                  int health = 0, float interval = 5) {
    if (health <= 0) health = toughness(look);
    return {
        WeaponSet::Boat, {x, CityLayout::kWaterLevel, z}, heading, std::move(patrol), look, health,
        interval};
}

// Rows must stay in number order without gaps, because a level is looked up by its distance from
// the first. A new mission goes at the end, or everything after it shifts.
std::vector<AirSeaLevel> table() {
    const float water = CityLayout::kWaterLevel;
    std::vector<AirSeaLevel> rows;
    // Leaves the route empty, just as chase below leaves the units empty; the builders tell the
    // two kinds of mission apart by that.
    auto group = [&](int n, const char* title, const char* briefing, Vector3 start,
                     std::vector<EnemyUnitKind> units) {
        rows.push_back({n, title, briefing, start, std::move(units), {}, 0});
    };
    auto chase = [&](int n, const char* title, const char* briefing, Vector3 start,
                     std::vector<Vector3> route, int routeStart) {
        rows.push_back({n, title, briefing, start, {}, std::move(route), routeStart});
    };

    // The west park: three trucks of a convoy, parked nose to tail.
    group(10, "ARMS CONVOY", "Three armed trucks wait in the west park. Take them out!",
          {road(1), 0, block(3) - 215},
          {land({block(0) + 10, 0, block(3) - 9}, 0, Look::Truck),
           land({block(0) + 10, 0, block(3)}, 0, Look::Truck),
           land({block(0) + 10, 0, block(3) + 9}, 0, Look::Truck)});
    // A column of tanks rolling along the fourth street, west of the second avenue.
    group(11, "TANK COLUMN", "A tank column is rolling through the west side. Stop it!",
          {road(2) + 60, 0, road(4)},
          {land({road(1) - 20, 0, road(4)}, 90, Look::Tank, {{-30, 0, 0}, {10, 0, 0}}),
           land({road(1) - 5, 0, road(4)}, 90, Look::Tank, {{-30, 0, 0}, {10, 0, 0}}),
           land({road(1) + 10, 0, road(4)}, 90, Look::Tank, {{-30, 0, 0}, {10, 0, 0}})});
    // Starting at corner 1 means the van is driving toward the north-east corner, so it sets off
    // northward up road 2.
    chase(12, "GETAWAY VAN", "Armed robbers are racing round the south-west. Blow up their van!",
          {road(1), 0, road(0)}, loop(2, 0, 0, 2), 1);
    // Round the stunt ramp's plaza.
    group(13, "RAMP RAIDERS", "Raiders have taken the ramp plaza. Clear them out!",
          {road(3), 0, block(4) - 220},
          {land({block(3) - 15, 0, block(4) - 15}, 45, Look::Truck, {{0, 0, 25}, {25, 0, 0}}),
           land({block(3) + 15, 0, block(4) + 15}, 225, Look::Truck, {{0, 0, -25}, {-25, 0, 0}}),
           land({block(3) - 15, 0, block(4) + 15}, 135, Look::Tank, {})});
    // Beside the helipad: the police's own pad is under attack.
    group(14, "HELIPAD ASSAULT", "They are going for our helipad. Defend it!",
          {road(3) + 10, 0, road(0)},
          {land({block(1) + 35, 0, block(0) - 20}, 270, Look::Tank, {}),
           land({block(1) + 35, 0, block(0) + 20}, 270, Look::Tank, {}),
           land({road(2), 0, block(0)}, 0, Look::Truck, {{0, 0, -40}, {0, 0, 40}})});
    chase(15, "STOLEN TANKER", "A fuel tanker was stolen at the harbour. Stop it before it blows!",
          {road(4), 0, road(3) - 20}, loop(6, 5, 3, 6), 1);
    // Across the avenue south of the harbour: a road block.
    group(16, "BRIDGE BLOCKADE", "Gunmen have closed the harbour avenue. Break through!",
          {road(5), 0, road(1) - 100},
          {land({road(5) - 5, 0, road(2) + 30}, 90, Look::Truck),
           land({road(5) + 5, 0, road(2) + 30}, 270, Look::Truck),
           land({road(5), 0, road(2) + 50}, 180, Look::Tank, {}, 100, 4)});
    // The east ring road, two pairs of trucks a block apart.
    group(17, "RING ROAD AMBUSH", "Trucks are lying in wait on the east ring road. Hit them!",
          {road(6), 0, road(0)},
          {land({road(6), 0, road(1) + 20}, 180, Look::Truck, {{0, 0, 20}, {0, 0, -20}}),
           land({road(6), 0, road(1) + 35}, 180, Look::Truck, {{0, 0, 20}, {0, 0, -20}}),
           land({road(6), 0, road(2) + 10}, 180, Look::Truck),
           land({road(6), 0, road(2) + 25}, 180, Look::Tank, {})});
    // Corner 2 is the north-west one, so this car begins on the north side of the loop, heading
    // west along road 5.
    chase(18, "ESCAPED PRISONERS", "Prisoners broke out and stole a car. Bring it to a stop!",
          {road(2), 0, road(3) - 30}, loop(3, 1, 3, 5), 2);
    // The west ring road: the last stand, five units strong.
    group(19, "TANK DIVISION", "A whole tank division is coming down the west ring road!",
          {road(0), 0, road(3) + 10},
          {land({road(0), 0, road(4) + 60}, 180, Look::Tank, {{0, 0, -20}, {0, 0, 20}}, 100, 4),
           land({road(0), 0, road(4) + 80}, 180, Look::Tank, {{0, 0, -20}, {0, 0, 20}}, 100, 4),
           land({road(0), 0, road(4) + 100}, 180, Look::Truck),
           land({road(0), 0, road(4) + 112}, 180, Look::Truck),
           land({road(0), 0, road(4) + 124}, 180, Look::Truck)});

    // The harbour, from the west quay (x 269) to the city's edge, south (z 7) to north (386).
    group(20, "HARBOUR MOUTH", "Gunboats are coming in at the north end of the harbour!",
          {330, water, 100},
          {sea(330, 300, 180, Look::Gunboat), sea(330, 325, 180, Look::Gunboat),
           sea(330, 350, 180, Look::Gunboat)});
    // The patrol boats share the line x 355 but run opposite ways: one goes from z 170 to 220 and
    // back, the other from 215 to 165.
    group(21, "SMUGGLERS' DROP", "Smugglers are unloading off the east shore. Sink them!",
          {285, water, 15},
          {sea(370, 190, 270, Look::Gunboat),
           sea(355, 170, 0, Look::PatrolBoat, {{0, 0, 50}, {0, 0, 0}}),
           sea(355, 215, 180, Look::PatrolBoat, {{0, 0, -50}, {0, 0, 0}})});
    group(22, "FAST RUNNERS", "Four fast boats are running laps in the south basin!",
          {330, water, 330},
          {sea(300, 100, 90, Look::PatrolBoat, {{60, 0, 0}, {0, 0, 0}}),
           sea(360, 100, 270, Look::PatrolBoat, {{-60, 0, 0}, {0, 0, 0}}),
           sea(300, 70, 90, Look::PatrolBoat, {{60, 0, 0}, {0, 0, 0}}),
           sea(360, 70, 270, Look::PatrolBoat, {{-60, 0, 0}, {0, 0, 0}})});
    // Heading 180 faces south, toward the player's start at z 40. In the next mission the player
    // comes from z 380, so the gunboats there head 0.
    group(23, "SEA BLOCKADE", "Three gunboats block the harbour. Break the line!", {330, water, 40},
          {sea(295, 250, 180, Look::Gunboat), sea(330, 250, 180, Look::Gunboat, {}),
           sea(365, 250, 180, Look::Gunboat)});
    group(24, "PIRATE ARMADA", "A pirate armada has taken the harbour. Sink every boat!",
          {330, water, 380},
          {sea(300, 160, 0, Look::Gunboat, {}), sea(330, 150, 0, Look::Gunboat, {}),
           sea(360, 160, 0, Look::Gunboat, {}),
           sea(310, 190, 90, Look::PatrolBoat, {{40, 0, 0}, {0, 0, 0}}),
           sea(350, 200, 270, Look::PatrolBoat, {{-40, 0, 0}, {0, 0, 0}})});
    return rows;
}

// Places the object by world position, whatever its parent's position is.
GameObject& child(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setPosition(at);
    return o;
}

// Faces `from` toward `to` on the ground.
bl::Quaternion facing(Vector3 from, Vector3 to) {
    // The x difference comes first because a yaw of 0 looks along z, not x: a target due east
    // gives 90 degrees. Height plays no part, and two equal points give 0.
    const float yaw = std::atan2(to.x - from.x, to.z - from.z) * bl::mathf::rad2Deg;
    return bl::Quaternion::euler(0, yaw, 0);
}

// Fills two lists in step, so that the beacon at an index belongs to the unit at the same index.
// The radar is chosen per unit from its weapon set.
void buildGroup(GameObject& root, const AirSeaLevel& level, const AirSeaLinks& links,
                GameObject& start) {
    auto& parent = root.addComponent<game::EnemyParent>();
    parent.HeliTrans = &start;
    parent.game = links.game;
    parent.results = links.results;
    GameObject& units = child(root, "Enemies", {});
    for (std::size_t i = 0; i < level.units.size(); ++i) {
        const EnemyUnitKind& kind = level.units[i];
        const bool sea = kind.set == WeaponSet::Boat;
        GameObject& unit = buildEnemyUnit(root.world(), units, kind, static_cast<int>(i),
                                          sea ? links.boatRadar : links.heliRadar);
        parent.EnemysTank.emplace_back(&unit);
        // A tall beam over the unit to go for next; it goes with the unit.
        GameObject& beacon = root.world().createObject("TargetBeacon", &unit.transform());
        // The beam is 36 m tall and centred 20 m up, so it runs from 2 to 38 m above the unit.
        beacon.transform().setLocalPosition({0, 20, 0});
        if (links.drawn) {
            auto& r = beacon.addComponent<bl::MeshRenderer>();
            r.shape = bl::Shape::Cylinder;
            r.size = {1.5f, 36, 1.5f};
            r.castShadows = false;
            r.material().setColor({1, 0.15f, 0.1f, 0.35f});
        }
        // Every beacon starts hidden. It is made and listed even when nothing is drawn, which
        // keeps the two lists the same length.
        beacon.setActive(false);
        parent.TankHud.emplace_back(&beacon);
    }
}

// The route has to exist before the car, because the driver is pointed at it. Waypoints are added
// in table order, the order in which the driver's index counts.
void buildChase(GameObject& root, const AirSeaLevel& level, const AirSeaLinks& links,
                GameObject& start) {
    GameObject& routeObject = child(root, "Route", {});
    auto& route = routeObject.addComponent<bl::carphysics::WaypointContainer>();
    for (const Vector3& p : level.route)
        child(routeObject, "Waypoint", p);

    // The route must not be empty, since n is used as a divisor below.
    const std::size_t n = level.route.size();
    // The corner before the starting one. Adding n before taking 1 away keeps the unsigned sum
    // from wrapping: a start of 0 on four corners gives 3.
    const Vector3 from = level.route[(static_cast<std::size_t>(level.routeStart) + n - 1) % n];
    const Vector3 to = level.route[static_cast<std::size_t>(level.routeStart) % n];
    // A tenth of the way along the first leg, so the car is already past the corner and on a
    // straight.
    GameObject& car = child(root, "FleeingCar", from + (to - from) * 0.1f + Vector3{0, 0.2f, 0});
    car.transform().setRotation(facing(from, to));
    // Bullets and missiles burst on "Enemy" and the missiles home on it.
    car.setTag("Enemy");
    bl::carphysics::CarSetup setup;
    // The truck is picked by mission number, so moving the tanker to another row number means
    // changing this as well.
    setup.model = level.number == 15 ? bl::models::truck : bl::models::car;
    setup.colour = Color::hex(0x5a1010);
    setup.fuelTank = false;
    setup.drawn = links.drawn;
    setup.wreck = true;
    // Must come before the lines that look up the controller, the rigid body and the Body and
    // Wreck children. The two children are optional; the controller is not.
    bl::carphysics::assembleDrivableCar(car, setup);
    auto& driver = car.addComponent<bl::carphysics::CarAIDriver>();
    driver.waypointsContainer = &route;
    driver.maximumSpeed = kChaseSpeed;
    // On for the corner ahead: the one behind would turn it round at the start.
    driver.currentWaypointIndex = level.routeStart % static_cast<int>(n);
    // Nobody gets into this car, so its engine is started here.
    car.getComponent<bl::carphysics::CarController>()->startEngine();

    auto& target = car.addComponent<game::HeliChaseCar>();
    target.HeliTrans = &start;
    target.game = links.game;
    target.results = links.results;
    target.EnemyCarRigidbody = car.getComponent<bl::Rigidbody>();
    if (bl::Transform* body = car.transform().find("Body"))
        target.OriginalBody = &body->gameObject();
    if (bl::Transform* wreck = car.transform().find("Wreck"))
        target.DestroyedBody = &wreck->gameObject();
    GameObject& fire = child(car, "FireParticle", car.transform().position() + Vector3{0, 1.2f, 0});
    auto& flames = fire.addComponent<bl::ParticleSystem>();
    flames.effect = bl::ParticleEffect::Fire;
    flames.loop = true;
    flames.size = 3;
    // The flames loop, so left active they would burn from the start of the mission.
    fire.setActive(false);
    target.FireParticle = &fire;
    // Serves as both HudNavigation and Sprite, and is made even when nothing is drawn so that both
    // pointers are set.
    GameObject& marker = child(car, "HudNavigation", car.transform().position() + Vector3{0, 4, 0});
    if (links.drawn) {
        auto& r = marker.addComponent<bl::MeshRenderer>();
        r.shape = bl::Shape::Sphere;
        r.size = {1.4f, 1.4f, 1.4f};
        r.castShadows = false;
        r.material().setColor(Color::hex(0xff2020));
        r.material().setColor("_EmissionColor", Color::hex(0xff2020));
    }
    target.HudNavigation = &marker;
    auto& blast = car.addComponent<bl::AudioSource>();
    blast.clip = SoundBank::explosion();
    // Otherwise the explosion would be heard as soon as the level appears.
    blast.playOnAwake = false;
    target.BoombBlast = &blast;
    auto& blip = car.addComponent<RadarItem>();
    blip.TargetType = RadarItem::Type::Enemy;
    // No choice by weapon set here, unlike in a group: the car is hunted from the helicopter.
    blip.radar = links.heliRadar;
    target.Sprite = &marker;
}

}  // namespace

// The table is built on the first call and then stays at the same address for the whole run, which
// the row pointers held by the level templates depend on.
std::span<const AirSeaLevel> AirSeaTable::all() {
    static const std::vector<AirSeaLevel> rows = table();
    return rows;
}

const AirSeaLevel& AirSeaTable::at(int number) {
    // There is no range check, so callers must pass a number that is in the table. Mission 12 is
    // the third row, index 2.
    return all()[static_cast<std::size_t>(number - kFirst)];
}

// For a group this is the average of the units' positions: the three gunboats of mission 20, at z
// 300, 325 and 350, give 325. For a chase it is the corner the car makes for, not the car itself.
// With neither, it falls back to the start.
Vector3 AirSeaTable::targetOf(const AirSeaLevel& level) {
    if (level.units.empty()) {
        return level.route.empty()
                   ? level.start
                   : level.route[static_cast<std::size_t>(level.routeStart) % level.route.size()];
    }
    Vector3 sum;
    for (const EnemyUnitKind& u : level.units)
        sum += u.at;
    return sum * (1.0f / static_cast<float>(level.units.size()));
}

// Keeps the address of the row, not a copy, so pass only rows that outlive the template, such as
// those from the table. The links are copied.
bl::Template airSeaLevel(const AirSeaLevel& level, const AirSeaLinks& links) {
    const AirSeaLevel* row = &level;
    return bl::Template("MissionLevel" + std::to_string(level.number),
                        [row, links](GameObject& root) {
                            const Vector3 target = AirSeaTable::targetOf(*row);
                            GameObject& start = child(root, "HeliTrans", row->start);
                            start.transform().setRotation(facing(row->start, target));
                            if (row->units.empty()) {
                                buildChase(root, *row, links, start);
                            } else {
                                // Only a group gets a fixed target point; in a chase the quarry
                                // keeps moving.
                                child(root, "Target", target);
                                buildGroup(root, *row, links, start);
                            }
                        });
}

// Run this after the controller's object has its other mission components, because they are looked
// up once here. One that is absent leaves its pointer null.
void buildAirSeaMissions(GameplayBuild& b, bool drawn) {
    GameController& game = b.game;
    GameObject& hub = game.gameObject();
    auto* missions = hub.getComponent<CrimeMissions>();
    auto* results = hub.getComponent<MissionResults>();
    auto& airSea = hub.addComponent<game::AirSeaMissions>();
    airSea.game = &game;
    airSea.missions = missions;
    airSea.offers = hub.getComponent<AutoAdWithSpin>();
    if (missions) missions->airSea = &airSea;
    const AirSeaLinks links{&game, results, b.heliRadar, b.boatRadar, drawn};
    for (const AirSeaLevel& level : AirSeaTable::all()) {
        const auto at = static_cast<std::size_t>(level.number);
        // The list must already be sized; a level whose number lies beyond its end is skipped
        // without a word.
        if (at < game.LevelsPrefabs.size()) game.LevelsPrefabs[at] = airSeaLevel(level, links);
    }
}

}  // namespace content
