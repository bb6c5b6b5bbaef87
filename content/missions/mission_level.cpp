/*
 * Builds the level of one crime mission under a fresh root object, from its table row.
 * missionLevel wraps the work in a template; when that runs, it places the root first and then
 * hands it to the chase or the destination builder. A chase yields an AI-driven car with its
 * waypoints, arrest trigger and helicopter point, a destination a stop trigger and an incident
 * site. With drawing off, the car, waypoints and triggers are still made, so the mission has the
 * same objects to work with, while markers and wreckage are left out.
 */
#include "content/missions/mission_level.h"

#include <string>

#include "content/missions/mission_table.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "game/objectives/parking_andchasing.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/waypoint_container.h"

namespace content {

using game::ParkingAndchasing;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

// The offset is in the parent's space, so the new object moves and turns with its parent. Passing
// {} puts it at the parent's origin.
GameObject& child(GameObject& parent, const std::string& name, Vector3 local) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

// Callers that want a plain shape pass an empty model name together with the shape.
void draw(GameObject& o, const char* model, Vector3 size, Color colour,
          bl::Shape shape = bl::Shape::Box) {
    auto& r = o.addComponent<bl::MeshRenderer>();
    r.model = model;
    r.shape = shape;
    r.size = size;
    r.material().setColor(colour);
}

bl::ParticleSystem& effect(GameObject& o, bl::ParticleEffect kind, float size) {
    auto& p = o.addComponent<bl::ParticleSystem>();
    p.effect = kind;
    p.loop = true;
    p.size = size;
    return p;
}

void buildGetaway(GameObject& root, const MissionDefinition& row, const MissionLevelLinks& links) {
    GameObject& routeObject = child(root, "Route", {});
    auto& route = routeObject.addComponent<bl::carphysics::WaypointContainer>();
    for (const Vector3& p : row.route) {
        // Route corners are city coordinates while the root stands at the getaway car's place, so
        // they are set as world positions; as local offsets the whole loop would be shifted by the
        // level's own position.
        child(routeObject, "Waypoint", {}).transform().setPosition(p);
    }

    GameObject& car = child(root, "GetawayCar", {});
    car.setTag("AI");
    bl::carphysics::CarSetup setup;
    setup.model = bl::models::car;
    setup.colour = Color::hex(0x2b2b2b);
    setup.fuelTank = false;
    setup.drawn = links.drawn;
    bl::carphysics::assembleDrivableCar(car, setup);
    auto& driver = car.addComponent<bl::carphysics::CarAIDriver>();
    // Rows 3 and 9 have an empty route, so their driver gets no container here; the shared long
    // loop stands in the scene as AiContainer.
    driver.waypointsContainer = row.route.empty() ? nullptr : &route;
    driver.maximumSpeed = 70;
    // The controller is used without a null check, so the car has to be assembled before this
    // line.
    car.getComponent<bl::carphysics::CarController>()->startEngine();

    // As a child of the car the trigger is carried along the road with it.
    GameObject& zone = child(car, "ArrestZone", {0, 1, 0});
    auto& sphere = zone.addComponent<bl::SphereCollider>();
    sphere.setRadius(kArrestZoneRadius);
    sphere.setIsTrigger(true);
    if (links.drawn) {
        // A faint red ring on the road around the car: how close the arrest needs.
        GameObject& ring = child(car, "ArrestRing", {0, 0.05f, 0});
        // The size is a full width, so the radius of 16 is doubled to 32 to make the ring match
        // the trigger.
        draw(ring, "", {kArrestZoneRadius * 2, 0.02f, kArrestZoneRadius * 2},
             {1, 0.15f, 0.1f, 0.18f}, bl::Shape::Cylinder);
        ring.getComponent<bl::MeshRenderer>()->castShadows = false;
    }

    auto& chase = car.addComponent<ParkingAndchasing>();
    chase.WayPoint = &car;
    // The index counts the loop's corners from the south-east one. Mission 9 starts southbound
    // just below the north-west corner (2), so its value 3 names the south-west corner, the next
    // one ahead.
    chase.CurrentIndex = row.routeStart;
    chase.HeliTrns = &child(car, "HeliTrns", {0, 24, 0});
    chase.game = links.game;
    chase.missions = links.missions;
    chase.cutScenes = links.cutScenes;
}

// The wreckage beside the road at a destination, by mission.
void buildWreckage(GameObject& site, int number, bool drawn) {
    if (!drawn) return;
    switch (number) {
        case 1: {
            GameObject& plane = child(site, "CrashedPlane", {0, 1.2f, 0});
            plane.transform().setLocalEulerAngles({12, 35, -18});
            draw(plane, bl::models::plane, {14, 4, 16}, Color::hex(0xe8e8e8));
            effect(child(site, "Fire", {-2, 1, 2}), bl::ParticleEffect::Fire, 3);
            effect(child(site, "Smoke", {0, 4, 0}), bl::ParticleEffect::Smoke, 6);
            break;
        }
        case 4: {
            GameObject& a = child(site, "WreckA", {-1.5f, 0, 0});
            a.transform().setLocalEulerAngles({0, 30, 0});
            draw(a, bl::models::car, {1.9f, 1.5f, 4.5f}, Color::hex(0x8a1c1c));
            GameObject& b = child(site, "WreckB", {1.8f, 0, 2.4f});
            b.transform().setLocalEulerAngles({0, -70, 8});
            draw(b, bl::models::car, {1.9f, 1.5f, 4.5f}, Color::hex(0xe0d8c0));
            effect(child(site, "Smoke", {0, 1.5f, 1}), bl::ParticleEffect::Smoke, 3);
            // The three cones stand in a row at x = -4, 0 and 4.
            for (int i = 0; i < 3; ++i) {
                GameObject& cone =
                    child(site, "Cone", {-4.0f + 4.0f * static_cast<float>(i), 0.4f, -5});
                draw(cone, bl::models::trafficCone, {0.45f, 0.8f, 0.45f}, Color::hex(0xff6a00));
            }
            break;
        }
        case 7: {
            GameObject& crater = child(site, "Crater", {0, 0.03f, 0});
            draw(crater, "", {9, 0.05f, 9}, Color::hex(0x1b1b1b), bl::Shape::Cylinder);
            GameObject& van = child(site, "BurntVan", {2, 0, -1});
            van.transform().setLocalEulerAngles({0, 60, 14});
            draw(van, bl::models::truck, {2.3f, 2.6f, 6}, Color::hex(0x3a3330));
            effect(child(site, "Fire", {2, 1.2f, -1}), bl::ParticleEffect::Fire, 3.5f);
            effect(child(site, "Smoke", {0, 5, 0}), bl::ParticleEffect::Smoke, 8);
            break;
        }
        default:
            break;
    }
}

void buildDestination(GameObject& root, const MissionDefinition& row, bool drawn) {
    GameObject& zone = child(root, "StopZone", {0, 0, 0});
    zone.setTag("Park");
    auto& box = zone.addComponent<bl::BoxCollider>();
    box.setSize({14, 4, 10});
    // Raising the centre by half the height of 4 makes the trigger start at the zone's own level
    // instead of reaching 2 m below it.
    box.setCenter({0, 2, 0});
    box.setIsTrigger(true);
    if (drawn) {
        GameObject& ring = child(zone, "Marker", {0, 0.04f, 0});
        draw(ring, "", {9, 0.03f, 9}, {1, 0.8f, 0.1f, 0.55f}, bl::Shape::Cylinder);
        ring.getComponent<bl::MeshRenderer>()->castShadows = false;
        GameObject& beacon = child(zone, "Beacon", {0, 15, 0});
        draw(beacon, "", {1.2f, 30, 1.2f}, {1, 0.75f, 0.1f, 0.35f}, bl::Shape::Cylinder);
        beacon.getComponent<bl::MeshRenderer>()->castShadows = false;
    }
    // The scene of the incident beside the road, off the carriageway.
    GameObject& site = child(root, "Incident", {14, 0, 6});
    // The stop zone reaches 7 m to each side, so a site 14 m out has its middle 7 m clear of the
    // trigger.
    buildWreckage(site, row.number, drawn);
}

}  // namespace

bl::Template missionLevel(const MissionDefinition& row, const MissionLevelLinks& links) {
    const std::string name = "MissionLevel" + std::to_string(row.number);
    // The template runs later and keeps only this pointer, so the row must outlive it. Rows of
    // MissionTable do: they sit in a static vector that isn't changed after it is built.
    const MissionDefinition* definition = &row;
    return bl::Template(name, [definition, links](GameObject& root) {
        // The root is placed before anything is built under it. Moving it afterwards would drag
        // along the waypoints, which were set at world positions.
        root.transform().setLocalPosition(definition->level.position);
        root.transform().setLocalRotation(definition->level.rotation);
        if (definition->kind == MissionKind::Chase) {
            buildGetaway(root, *definition, links);
        } else if (definition->kind == MissionKind::Destination) {
            buildDestination(root, *definition, links.drawn);
        }
    });
}

}  // namespace content
