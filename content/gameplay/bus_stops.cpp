/*
 * Places the bus stops at fixed spots on the avenues and builds each from simple shapes. A stop is
 * an object with a BusStopScript and, below it, a trigger bay whose BusStopAreaScript gets the
 * guides. The `drawn` flag removes scenery only: the scripts, the trigger, the bay's box and its
 * sign are made either way, so the stops work the same without the rest.
 */
#include "content/gameplay/bus_stops.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/objectives/bus_stop_area_script.h"
#include "game/objectives/bus_stop_script.h"
#include "game/objectives/offset.h"

namespace content {

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

// The bay's middle: the kerbside half of the east lane.
constexpr float kKerbOffset = CityLayout::kRoadWidth * 0.5f - BusStops::kBayWidth * 0.5f;

// Creates an empty object; anything to be seen needs a look() as well.
GameObject& part(GameObject& parent, const char* name, Vector3 local) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

// Adds a renderer and no collider, so shelter, roof and board are not solid. The shape is centred
// on its object, which is why a 2.6 high shelter stands at height 1.3.
bl::MeshRenderer& look(GameObject& o, Vector3 size, Color colour,
                       bl::Shape shape = bl::Shape::Box) {
    auto& r = o.addComponent<bl::MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.castShadows = false;
    r.material().setColor(colour);
    return r;
}

// Names count from 1 but ids from 0: index 0 becomes "BusStop1" with id 0.
void busStop(bl::World& world, GameObject& parent, Vector3 at, int index, bool drawn) {
    GameObject& stop =
        world.createObject("BusStop" + std::to_string(index + 1), &parent.transform());
    stop.transform().setPosition(at);
    auto& script = stop.addComponent<game::BusStopScript>();
    script.id = index;

    // The bay's axis is its local x, so it lies along the avenue turned a quarter.
    GameObject& bay = part(stop, "Bay", {0, 0, 0});
    bay.transform().setLocalEulerAngles({0, 90, 0});
    auto& volume = bay.addComponent<bl::BoxCollider>();
    // The box is 3 high and centred at 1.5, so it reaches from the road up to 3. As a trigger it
    // detects vehicles without stopping them.
    volume.setSize({BusStops::kBayLength, 3, BusStops::kBayWidth});
    volume.setCenter({0, 1.5f, 0});
    volume.setIsTrigger(true);
    // The bay's box and its sign carry their renderers always: the bay reads and sets them.
    look(bay, {BusStops::kBayLength, 0.02f, BusStops::kBayWidth}, {1, 0.85f, 0.2f, 0.5f});
    GameObject& cube = part(bay, "Cube", {0, 2.6f, -BusStops::kBayWidth * 0.5f - 1.4f});
    look(cube, {0.9f, 0.9f, 0.12f}, Color::hex(0xffd24a));
    part(bay, "BusStopMarker", {0, 0.05f, 0});
    auto& area = bay.addComponent<game::BusStopAreaScript>();
    area.tolarance = {1.2f, 4};
    area.maxSpeed = 3;
    // Three guides lead away from one end of the bay, at -11, -14 and -17 along its axis. They are
    // listed even when not drawn, so the script finds three entries in both cases.
    for (int i = 0; i < 3; ++i) {
        GameObject& guide =
            part(bay, "Guide",
                 {-BusStops::kBayLength * 0.5f - 4 - 3.0f * static_cast<float>(i), 0.03f, 0});
        if (drawn) look(guide, {1.2f, 0.02f, 1.2f}, {1, 1, 1, 0.7f}, bl::Shape::Cylinder);
        area.Guides.emplace_back(&guide);
    }
    script.area = &area;
    // Everything the scripts refer to is in place by now; what follows is scenery. It hangs on the
    // unturned stop, so x runs across the road: the kerb is at 1.7 and the shelter, 1.6 wide
    // around 4.3, begins at 3.5.
    if (!drawn) return;
    // The shelter on the pavement behind the kerb.
    GameObject& shelter = part(stop, "Shelter", {BusStops::kBayWidth * 0.5f + 2.6f, 1.3f, 0});
    look(shelter, {1.6f, 2.6f, 5}, Color::hex(0x8fb8d8, 0.6f));
    GameObject& roof = part(stop, "Roof", {BusStops::kBayWidth * 0.5f + 2.4f, 2.7f, 0});
    look(roof, {2.2f, 0.15f, 5.6f}, Color::hex(0x2b2f3a));
    // The lit advertising board at the shelter's end rolls its posters slowly upward.
    GameObject& board = part(stop, "AdBoard", {BusStops::kBayWidth * 0.5f + 2.6f, 1.3f, 2.6f});
    look(board, {1.4f, 2.2f, 0.12f}, Color::hex(0xf4efe2))
        .material()
        .setTexture("_MainTex", "posters");
    board.addComponent<game::Offset>().scrollSpeed = 0.05f;
}

}  // namespace

// The array is static because a span does not own its elements; a local one would be gone on
// return. The first term sets the avenue, the last the distance along it.
std::span<const Vector3> BusStops::bays() {
    static const Vector3 spots[] = {
        {CityLayout::roadCentre(3) + kKerbOffset, 0, CityLayout::roadCentre(3) + 40},
        {CityLayout::roadCentre(1) + kKerbOffset, 0, CityLayout::roadCentre(1) + 60},
        {CityLayout::roadCentre(4) + kKerbOffset, 0, CityLayout::roadCentre(2) + 50},
    };
    return spots;
}

// A stop's id is its place in bays(), so reordering that list renumbers the stops.
void buildBusStops(bl::World& world, bool drawn) {
    GameObject& root = world.createObject("BusStops");
    const auto spots = BusStops::bays();
    for (std::size_t i = 0; i < spots.size(); ++i)
        busStop(world, root, spots[i], static_cast<int>(i), drawn);
}

}  // namespace content
