/*
 * Sorts drawn objects onto layers and gives the cameras what they need to cull by them.
 * buildDrawDistance first sends the roadworks and the cars through drawOnLayer, then makes one
 * GraphsControl object that holds the five gameplay cameras and the sun.
 */
#include "content/gameplay/gameplay_draw_distance.h"

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/camera_culling.h"
#include "game/gameplay/graphs_control.h"

namespace content {

void drawOnLayer(bl::GameObject& root, int layer) {
    for (bl::MeshRenderer* r : root.getComponentsInChildren<bl::MeshRenderer>(true)) {
        bl::GameObject& o = r->gameObject();
        if (!o.getComponent<bl::Collider>()) o.setLayer(layer);
    }
}

void buildDrawDistance(bl::World& world, const DrawDistanceParts& parts) {
    drawOnLayer(parts.roadworks, CityLayout::kStreetPropLayer);
    for (const bl::Ref<bl::GameObject>& car : parts.cars) {
        if (!car) continue;
        // Only the exact name "ParkedCar" picks the parked layer; a car with another name counts
        // as traffic, so renaming it where it is built changes its layer here.
        drawOnLayer(*car, car->name() == "ParkedCar" ? CityLayout::kParkedCarLayer
                                                     : CityLayout::kTrafficLayer);
    }

    bl::GameObject& o = world.createObject("GraphsControl");
    auto& control = o.addComponent<game::GraphsControl>();
    const GameplayCameras& cameras = parts.cameras;
    for (bl::Camera* c :
         {&cameras.onFoot, &cameras.car, &cameras.bike, &parts.helicopter.camera, &cameras.boat}) {
        control.cam.emplace_back(c);
        c->gameObject().addComponent<game::CameraCulling>();
    }
    // The cockpit camera culls too, but it is not added to control.cam.
    parts.cockpitCamera.addComponent<game::CameraCulling>();
    control.Light.emplace_back(&parts.sun);
}

}  // namespace content
