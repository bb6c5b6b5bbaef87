#include "content/gameplay/gameplay_draw_distance.h"

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/camera_culling.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/graphs_control.h"

namespace content {

void drawOnLayer(bl::GameObject& root, int layer) {
    for (bl::MeshRenderer* r : root.getComponentsInChildren<bl::MeshRenderer>(true)) {
        bl::GameObject& o = r->gameObject();
        if (!o.getComponent<bl::Collider>()) o.setLayer(layer);
    }
}

void buildDrawDistance(GameplayBuild& b) {
    GameController& game = b.game;
    bl::World& world = b.world;
    if (bl::GameObject* works = world.findIncludingInactive("Roadworks"))
        drawOnLayer(*works, CityLayout::kStreetPropLayer);
    for (const bl::Ref<bl::GameObject>& car : game.EnvirnmentCars) {
        if (!car) continue;
        drawOnLayer(*car, car->name() == "ParkedCar" ? CityLayout::kParkedCarLayer
                                                     : CityLayout::kTrafficLayer);
    }

    bl::GameObject& o = world.createObject("GraphsControl");
    auto& control = o.addComponent<game::GraphsControl>();
    for (bl::Camera* c : {game.CharCam.get(), game.CarCam.get(), game.BikeCam.get(),
                          game.HelicopterCamera.get(), game.BoatMyCamera.get()}) {
        control.cam.emplace_back(c);
        if (c) c->gameObject().addComponent<game::CameraCulling>();
    }
    bl::Transform* cockpit =
        game.HelicopterModel ? game.HelicopterModel->transform().find("CockpitCamera") : nullptr;
    if (cockpit) cockpit->gameObject().addComponent<game::CameraCulling>();
    if (bl::GameObject* sun = world.findIncludingInactive("Sun")) {
        control.Light.emplace_back(sun->getComponent<bl::Light>());
    }
}

}  // namespace content
