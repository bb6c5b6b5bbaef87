/*
 * Turns the boxes of CityLayout into world objects, a lane graph and a navigation mesh.
 * buildCity() ties them together: it places the boxes under one root, then makes the lanes, then
 * the mesh if asked for. Lanes and mesh are computed from CityLayout and not from the placed
 * objects, so their functions need no world.
 */
#include "content/city/city_builder.h"

#include <map>

#include "content/city/city_layout.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "packages/traffic/lane_network.h"

namespace content {

namespace {

using bl::GameObject;
using bl::Vector3;

// One shared material per colour, so the renderer can batch the static boxes.
class Palette {
  public:
    bl::MaterialRef operator()(bl::Color c) {
        // The key is the exact colour, alpha included. Sharing works only within one Palette, so
        // buildCity() passes the same one to every place() call.
        const auto key = std::make_tuple(c.r, c.g, c.b, c.a);
        auto it = materials_.find(key);
        if (it != materials_.end()) return it->second;
        return materials_[key] = bl::makeMaterial("City", c);
    }

  private:
    std::map<std::tuple<float, float, float, float>, bl::MaterialRef> materials_;
};

GameObject& place(bl::World& world, GameObject& parent, const char* name, const CityBox& box,
                  bool collider, bool drawn, Palette& palette,
                  bl::Quaternion rotation = bl::Quaternion::identity()) {
    GameObject& o = world.createObject(name, &parent.transform());
    o.transform().setPositionAndRotation(box.center, rotation);
    if (collider) o.addComponent<bl::BoxCollider>().setSize(box.size);
    if (drawn) {
        auto& r = o.addComponent<bl::MeshRenderer>();
        r.shape = bl::Shape::Box;
        r.size = box.size;
        r.isStatic = true;
        // Flat pieces cast no shadow: the 0.3 m helipad and the 0.02 m markings stay under the
        // limit, while buildings start at 12 m.
        r.castShadows = box.size.y > 1;
        r.setSharedMaterial(palette(box.colour));
    }
    return o;
}

}  // namespace

std::shared_ptr<bl::traffic::LaneNetwork> cityLanes() {
    auto lanes = std::make_shared<bl::traffic::LaneNetwork>();
    constexpr int n = CityLayout::kBlocks;
    constexpr float laneOffset = 3.5f;  // right of the centre line
    constexpr float stopShort = 9;      // lanes end this far from a junction's centre
    auto node = [](int i, int j) {
        return Vector3{CityLayout::roadCentre(i), 0, CityLayout::roadCentre(j)};
    };
    // A lane per direction between neighbouring junctions (not across the harbour).
    struct Key {
        int i, j, di, dj;  // from junction (i, j) toward (i + di, j + dj)
        bool operator<(const Key& o) const {
            return std::tie(i, j, di, dj) < std::tie(o.i, o.j, o.di, o.dj);
        }
    };
    std::map<Key, int> byStart;
    std::vector<std::pair<Key, int>> all;
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            for (const auto& d : dirs) {
                const int ti = i + d[0], tj = j + d[1];
                if (ti < 0 || ti > n || tj < 0 || tj > n) continue;
                const Vector3 a = node(i, j), b = node(ti, tj);
                // The midpoint is tested because both ends of a lane across the basin lie on roads
                // outside it. Junction (5, 4) to (6, 4) is dropped; (5, 3) to (6, 3), along the
                // edge, stays.
                if (CityLayout::inHarbour((a + b) * 0.5f)) continue;
                const Vector3 dir = (b - a).normalized();
                // The heading turned a quarter to the right: +z (0, 0, 1) gives +x (1, 0, 0). The
                // two directions of a road thus end up on opposite sides, 7 m apart.
                const Vector3 right{dir.z, 0, -dir.x};
                const int lane = lanes->addSegment(a + dir * stopShort + right * laneOffset,
                                                   b - dir * stopShort + right * laneOffset, 50);
                const Key k{i, j, d[0], d[1]};
                byStart[k] = lane;
                all.emplace_back(k, lane);
            }
        }
    }
    // At the far junction, go on in any direction but back.
    for (const auto& [k, lane] : all) {
        const int ei = k.i + k.di, ej = k.j + k.dj;
        for (const auto& d : dirs) {
            if (d[0] == -k.di && d[1] == -k.dj) continue;
            // Ways off the map or over the harbour were never stored, so the lookup drops them.
            // The lane from (1, 0) to (0, 0) finds a single exit, toward (0, 1).
            auto it = byStart.find({ei, ej, d[0], d[1]});
            if (it != byStart.end()) lanes->connect(lane, it->second);
        }
    }
    return lanes;
}

// The harbour floor, water and ramp are not included: the basin stays a gap in the ground, and
// where the ramp stands the mesh sees only flat pavement.
bl::NavMeshSource cityNavSource() {
    bl::NavMeshSource src;
    for (const CityBox& b : CityLayout::ground())
        src.addBox(b.center, b.size);
    for (const CityBox& b : CityLayout::pavements())
        src.addBox(b.center, b.size);
    for (const CityBox& b : CityLayout::buildings())
        src.addBox(b.center, b.size);
    const CityBox pad = CityLayout::helipad();
    src.addBox(pad.center, pad.size);
    return src;
}

bl::NavMeshSettings cityNavSettings() {
    bl::NavMeshSettings s;
    s.cellSize = 1.0f;
    s.cellHeight = 0.25f;
    // One cell wide, as the climb limit below is two height cells; changing the cell sizes changes
    // how finely both are resolved.
    s.agentRadius = 1.0f;
    s.agentMaxClimb = 0.5f;
    s.tileCells = 64;
    return s;
}

City buildCity(bl::World& world, const CityOptions& options) {
    City city;
    Palette palette;
    const bool drawn = options.renderers;
    world.beginBuild();
    GameObject& root = world.createObject("City");
    city.root = &root;
    auto ground = [](GameObject& o) {
        o.setTag("Ground");
        o.setLayer(CityLayout::kGroundLayer);
    };
    for (const CityBox& b : CityLayout::ground())
        ground(place(world, root, "Ground", b, true, drawn, palette));
    for (const CityBox& b : CityLayout::pavements())
        ground(place(world, root, "Pavement", b, true, drawn, palette));
    for (const CityBox& b : CityLayout::buildings())
        place(world, root, "Building", b, true, drawn, palette).setTag("Buildings");
    place(world, root, "HarbourFloor", CityLayout::harbourFloor(), true, drawn, palette);
    GameObject& water = place(world, root, "Water", CityLayout::water(), true, drawn, palette);
    water.setTag("Water");
    // place() makes solid colliders. As a trigger this one lets bodies through to HarbourFloor,
    // which stays solid.
    water.getComponent<bl::BoxCollider>()->setIsTrigger(true);
    city.water = &water;
    ground(place(world, root, "Helipad", CityLayout::helipad(), true, drawn, palette));
    ground(place(world, root, "Ramp", CityLayout::ramp(), true, drawn, palette,
                 CityLayout::rampRotation()));
    if (drawn) {
        for (const CityBox& b : CityLayout::markings())
            place(world, root, "Marking", b, false, true, palette)
                .setLayer(CityLayout::kMarkingLayer);
    }
    world.endBuild();

    city.lanes = cityLanes();
    if (options.navMesh) {
        auto mesh = std::make_shared<bl::NavMesh>();
        // If the build fails, city.navMesh stays null although the options asked for it, and the
        // scene gets no new mesh. setMesh() must come before std::move empties the pointer.
        if (mesh->build(cityNavSource(), cityNavSettings())) {
            bl::Navigation::of(world.engine()).setMesh(mesh, root.scene());
            city.navMesh = std::move(mesh);
        }
    }
    return city;
}

}  // namespace content
