/*
 * Builds the staged sets and camera shots that the mission cut scenes switch on. For an end scene,
 * buildEndScenes places a set in the city, fills it with props for an arrest or an incident, and
 * adds a gliding camera; buildOpeningShots makes five cameras with no set around them. The results
 * are left inactive and returned in lists, the end scenes indexed by mission number and the shots
 * in playing order. A set must stand in its final place before its camera is added, because the
 * camera path is worked out in world coordinates.
 */
#include "content/missions/mission_stages.h"

#include <string>

#include "content/city/city_layout.h"
#include "content/missions/mission_table.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/depth_of_field.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/camera_dolly.h"
#include "game/objectives/lerp_dof.h"

namespace content {

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

// The object is made even when nothing is drawn, so other props can still be hung under it, as the
// light bars are under the police cars. Position and yaw are relative to the parent.
GameObject& prop(GameObject& parent, const char* name, const char* model, Vector3 local, float yaw,
                 Vector3 size, Color colour, bool drawn) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    o.transform().setLocalEulerAngles({0, yaw, 0});
    if (drawn) {
        auto& r = o.addComponent<bl::MeshRenderer>();
        r.model = model;
        r.size = size;
        r.material().setColor(colour);
    }
    return o;
}

void flashing(GameObject& o, bool drawn) {
    if (!drawn) return;
    auto& p = o.addComponent<bl::ParticleSystem>();
    p.effect = bl::ParticleEffect::Sparks;
    p.loop = true;
    p.size = 0.4f;
}

// A camera that glides past the set, looking at its middle.
void camera(GameObject& set, Vector3 from, Vector3 to, float seconds) {
    GameObject& o = set.world().createObject("ShotCamera", &set.transform());
    auto& c = o.addComponent<bl::Camera>();
    c.depth = kStagedCameraDepth;
    c.farClip = 500;
    c.fieldOfView = 50;
    // The focus breathes while the shot glides.
    o.addComponent<bl::DepthOfField>().focusDistance = Vector3::distance(from, {0, 1, 0});
    // The starting focus distance above is measured in the set's own coordinates, which works
    // because the set is only moved and turned, not scaled. For the arrest it is about 15.2, from
    // (-12, 3.5, -9) to (0, 1, 0).
    o.addComponent<game::lerpDOF>();
    auto& dolly = o.addComponent<CameraDolly>();
    const bl::Transform& t = set.transform();
    // The dolly gets world points, converted once here; a set moved after this would leave its
    // camera path behind.
    dolly.from = t.transformPoint(from);
    dolly.to = t.transformPoint(to);
    dolly.focus = t.transformPoint({0, 1, 0});
    dolly.seconds = seconds;
}

const Color kPolice = Color::hex(0x1d3f8f);
// The same colour as the getaway car of the chase levels, so the stopped car looks like the one
// that was pursued.
const Color kSuspect = Color::hex(0x2b2b2b);

// The getaway car is the set's middle, with one police car 7 m behind it and one 6.5 m ahead. The
// people stand on its left, the side the camera glides along, so the car doesn't hide them.
void arrestSet(GameObject& set, bool drawn) {
    prop(set, "GetawayCar", bl::models::car, {0, 0, 0}, 12, {1.9f, 1.4f, 4.5f}, kSuspect, drawn);
    GameObject& behind = prop(set, "PoliceCarBehind", bl::models::policeCar, {-1.2f, 0, -7}, 20,
                              {1.9f, 1.5f, 4.6f}, kPolice, drawn);
    // The light bar is a child of the car and takes its yaw; at 1.7 m it sits just above the 1.5 m
    // body.
    flashing(prop(behind, "Lights", "", {0, 1.7f, 0}, 0, {0.8f, 0.1f, 0.2f}, Color::red(), drawn),
             drawn);
    GameObject& ahead = prop(set, "PoliceCarAhead", bl::models::policeCar, {2.8f, 0, 6.5f}, -55,
                             {1.9f, 1.5f, 4.6f}, kPolice, drawn);
    flashing(prop(ahead, "Lights", "", {0, 1.7f, 0}, 0, {0.8f, 0.1f, 0.2f}, Color::blue(), drawn),
             drawn);
    prop(set, "Suspect", bl::models::person, {-2.4f, 0, 1.5f}, 90, {0.55f, 1.8f, 0.4f},
         Color::hex(0x6d4c41), drawn);
    prop(set, "OfficerA", bl::models::policeOfficer, {-3.6f, 0, 0.4f}, 60, {0.55f, 1.85f, 0.45f},
         kPolice, drawn);
    prop(set, "OfficerB", bl::models::policeOfficer, {-3.4f, 0, 2.9f}, 120, {0.55f, 1.85f, 0.45f},
         kPolice, drawn);
    camera(set, {-12, 3.5f, -9}, {-9, 2.2f, 7}, 7.5f);
}

// Adds just the services and the camera; the wreckage belongs to the mission's level, which is
// built at the same place.
void siteSet(GameObject& set, int number, bool drawn) {
    prop(set, "PoliceCar", bl::models::policeCar, {-4, 0, -9}, 25, {1.9f, 1.5f, 4.6f}, kPolice,
         drawn);
    // Missions 1 and 7 have a fire in their wreckage and get the fire truck; mission 4, the car
    // accident, gets the ambulance.
    const bool fire = number == 1 || number == 7;
    prop(set, fire ? "FireTruck" : "Ambulance", bl::models::truck, {5, 0, -10}, -20,
         {2.4f, 2.8f, 7}, fire ? Color::hex(0xc62828) : Color::hex(0xf5f5f5), drawn);
    // The officers stand at x = -2.5, 0 and 2.5, turned 180, 160 and 140 degrees.
    for (int i = 0; i < 3; ++i) {
        prop(set, "Officer", bl::models::policeOfficer,
             {-2.5f + 2.5f * static_cast<float>(i), 0, -4}, 180.0f - 20.0f * static_cast<float>(i),
             {0.55f, 1.85f, 0.45f}, kPolice, drawn);
    }
    camera(set, {-16, 9, -20}, {10, 6, -22}, 10.5f);
}

}  // namespace

std::vector<bl::Ref<bl::GameObject>> buildEndScenes(bl::World& world, bool drawn) {
    GameObject& root = world.createObject("EndScenes");
    // One empty slot per mission number, so a scene can be looked up by number directly and speed,
    // air and sea missions simply find nothing.
    std::vector<bl::Ref<GameObject>> scenes(MissionTable::kMissions);
    for (const MissionDefinition& row : MissionTable::all()) {
        if (row.kind != MissionKind::Chase && row.kind != MissionKind::Destination) continue;
        GameObject& set =
            world.createObject("EndScene" + std::to_string(row.number), &root.transform());
        // A chase ends out on the road: its set stands on the getaway car's road ahead of
        // where it started. A destination's set is the site itself, wreckage and all.
        CityLayout::Spawn at = row.level;
        // The offset is turned by the car's heading, so it is 120 m along its lane: mission 0 at
        // road(0) + 100 northbound gives road(0) + 220, while southbound mission 9 moves down from
        // road(5) - 2 to road(5) - 122.
        if (row.kind == MissionKind::Chase) at.position += at.rotation * Vector3{0, 0, 120};
        at.position.y = 0;
        set.transform().setPositionAndRotation(at.position, at.rotation);
        if (row.kind == MissionKind::Chase) {
            arrestSet(set, drawn);
        } else {
            siteSet(set, row.number, drawn);
        }
        // An active set would show its props in the city and bring in a camera whose depth is
        // above the gameplay ones.
        set.setActive(false);
        scenes[static_cast<std::size_t>(row.number)] = &set;
    }
    return scenes;
}

std::vector<bl::Ref<bl::GameObject>> buildOpeningShots(bl::World& world) {
    struct Shot {
        Vector3 from, to, focus;
    };
    const Vector3 helipad = CityLayout::helicopterSpawn().position;
    // The middle of the harbour, halfway between its two opposite corners.
    const Vector3 harbour = (CityLayout::harbourMin() + CityLayout::harbourMax()) * 0.5f;
    const Vector3 car = CityLayout::carSpawn().position;
    const Shot shots[5] = {
        {{-300, 140, -380}, {300, 140, -380}, {0, 0, 0}},
        {helipad + Vector3{-40, 25, -40}, helipad + Vector3{40, 25, -40}, helipad},
        {harbour + Vector3{-90, 30, -60}, harbour + Vector3{-90, 30, 60}, harbour},
        {{65, 40, 120}, {0, 25, 196}, {65, 0, 196}},
        {car + Vector3{-14, 4, -16}, car + Vector3{-6, 3, -9}, car},
    };
    GameObject& root = world.createObject("OpeningShots");
    std::vector<bl::Ref<GameObject>> out;
    for (int i = 0; i < 5; ++i) {
        GameObject& o = world.createObject("Shot" + std::to_string(i), &root.transform());
        auto& c = o.addComponent<bl::Camera>();
        c.depth = kStagedCameraDepth;
        c.farClip = 700;
        auto& dolly = o.addComponent<CameraDolly>();
        dolly.from = shots[i].from;
        dolly.to = shots[i].to;
        dolly.focus = shots[i].focus;
        // Five shots of 4.65 seconds make 23.25 seconds when played one after another.
        dolly.seconds = 4.65f;
        o.setActive(false);
        out.emplace_back(&o);
    }
    return out;
}

}  // namespace content
