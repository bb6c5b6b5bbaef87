/*
 * Sets up a repeatable drive through the city, steps it, and reduces the result to one number.
 * setUpCityScenario builds the city, then adds the traffic spawner, the computer drivers and the
 * player's car, in that order. The player's pedals are a function of engine time, so equal times
 * give equal input. Set up first, then run, then hash, and compare hashes between runs with the
 * same options and frame count.
 */
#include "content/city/city_scenario.h"

#include <bit>
#include <cmath>

#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/carphysics/waypoint_container.h"
#include "packages/traffic/traffic_spawner.h"

namespace content {

namespace {

using bl::Vector3;
namespace cp = bl::carphysics;

// The player's pedals in the scenario: a fixed script of game time.
class ScriptedPedals : public bl::Component {
  public:
    // Works from t alone and keeps no state, so it may be asked several times a frame. Limits are
    // strict: at t = 5.7 throttle is 0 while brake and handbrake are both 1, and from t = 16 on
    // everything is 0.
    cp::CarInputs at(double t) const {
        // Up the road north with a burst of nitro, a hard stop that backs up a little, then a
        // slow turn left at the junction.
        cp::CarInputs in;
        in.throttle = t < 5 ? 1.0f : (t > 10 && t < 16 ? 0.4f : 0.0f);
        in.nitro = t > 2 && t < 4 ? 1.0f : 0.0f;
        in.brake = t > 5.5 && t < 9 ? 1.0f : 0.0f;
        in.handbrake = t > 5.5 && t < 6 ? 1.0f : 0.0f;
        in.steer = t > 11 && t < 14 ? -0.5f : 0.0f;
        return in;
    }
};

void scriptPlayer(bl::Engine& engine, bl::World& world) {
    bl::GameObject& car = world.createObject("PlayerCar");
    const CityLayout::Spawn spawn = CityLayout::carSpawn();
    car.transform().setPositionAndRotation(spawn.position, spawn.rotation);
    car.setTag("Player");
    cp::assembleDrivableCar(car);
    auto& controller = *car.getComponent<cp::CarController>();
    auto& package = cp::CarPhysics::of(engine);
    package.registerPlayerVehicle(controller);
    controller.canControl = true;
    controller.startEngine();
    auto& pedals = world.createObject("ScenarioPedals").addComponent<ScriptedPedals>();
    bl::Engine* e = &engine;
    // Turns a pointer to a CarInputs member into a reader without arguments, which evaluates the
    // script at the current time and returns that one pedal. It captures plain pointers, so the
    // engine and the pedals must outlive the input sources.
    auto input = [e, p = &pedals](float cp::CarInputs::*field) {
        return [e, p, field] { return p->at(e->time().time()).*field; };
    };
    package.setInputSource(cp::CarInput::Throttle, pedals, input(&cp::CarInputs::throttle));
    package.setInputSource(cp::CarInput::Brake, pedals, input(&cp::CarInputs::brake));
    package.setInputSource(cp::CarInput::Handbrake, pedals, input(&cp::CarInputs::handbrake));
    package.setInputSource(cp::CarInput::Nitro, pedals, input(&cp::CarInputs::nitro));
    package.setInputSource(cp::CarInput::Steer, pedals, input(&cp::CarInputs::steer));
}

// Computer drivers, each circling a block clockwise in the right-hand lanes.
void addAiCars(bl::World& world, int count) {
    // The middle of the 7 m half of the road beside the block. Roads lie 131 m apart (a 117 m
    // block plus 14 m), so each side of the loop is 131 - 2 * 3.5 = 124 m.
    constexpr float lane = 3.5f;
    int made = 0;
    for (int row = 0; row < CityLayout::kBlocks && made < count; ++row) {
        for (int col = 0; col < CityLayout::kBlocks && made < count; ++col) {
            if (CityLayout::kind(col, row) == BlockKind::Harbour) continue;
            const float x0 = CityLayout::roadCentre(col), x1 = CityLayout::roadCentre(col + 1);
            const float z0 = CityLayout::roadCentre(row), z1 = CityLayout::roadCentre(row + 1);
            if (CityLayout::inHarbour({x1, 0, z1}) || CityLayout::inHarbour({x1, 0, z0})) continue;
            // Thins the cars out to every third block, shifted from row to row: columns 0 and 3 in
            // row 0, 2 and 5 in row 1. Just 12 of the 36 blocks pass, so a larger count adds no
            // cars.
            if ((col + row) % 3 != 0) continue;
            bl::GameObject& route = world.createObject("AiRoute");
            auto& points = route.addComponent<cp::WaypointContainer>();
            // Clockwise seen from above: west side north, north side east, and so on.
            const Vector3 corners[4] = {{x0 + lane, 0, z1 - lane},
                                        {x1 - lane, 0, z1 - lane},
                                        {x1 - lane, 0, z0 + lane},
                                        {x0 + lane, 0, z0 + lane}};
            for (const Vector3& c : corners)
                world.createObject("Waypoint", &route.transform()).transform().setPosition(c);
            bl::GameObject& car = world.createObject("AiCar");
            car.setTag("AI");
            const Vector3 start{x0 + lane, 0.2f, (z0 + z1) * 0.5f};
            car.transform().setPosition(start);
            cp::CarSetup setup;
            setup.drawn = false;
            setup.fuelTank = false;
            cp::assembleDrivableCar(car, setup);
            auto& ai = car.addComponent<cp::CarAIDriver>();
            ai.waypointsContainer = &points;
            ai.maximumSpeed = 60;
            car.getComponent<cp::CarController>()->startEngine();
            ++made;
        }
    }
}

}  // namespace

void setUpCityScenario(bl::Engine& engine, const CityScenarioOptions& options) {
    bl::World& world = engine.world();
    CityOptions cityOptions;
    cityOptions.renderers = options.renderers;
    cityOptions.navMesh = false;
    City city = buildCity(world, cityOptions);
    auto& spawner = world.createObject("Spawner").addComponent<bl::traffic::TrafficSpawner>();
    spawner.lanes = city.lanes;
    spawner.count = options.trafficCars;
    spawner.drawn = options.renderers;
    // The hash below walks the objects in world order, so creating the cars earlier or later
    // changes its value even if they move the same way.
    addAiCars(world, options.aiCars);
    if (options.playerCar) scriptPlayer(engine, world);
}

void runCityScenario(bl::Engine& engine, int frames) {
    // The pedal script ends at 16 s, which takes 800 of these frames from a clock at zero.
    for (int i = 0; i < frames; ++i)
        engine.step(0.02);
}

std::uint64_t bodyPoseHash(const bl::World& world) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&](float f) {
        // Compares exact bits, so 0.0 and -0.0 count as different. Shifting takes the low byte
        // first whatever the machine's own byte order.
        const auto bits = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (const auto& o : world.objects()) {
        // Empty slots and objects without a body are skipped; each body adds seven floats, 28
        // bytes. With no bodies the starting value is returned.
        if (!o || !o->getComponent<bl::Rigidbody>()) continue;
        const Vector3 p = o->transform().position();
        const bl::Quaternion q = o->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            mix(f);
    }
    return h;
}

}  // namespace content
