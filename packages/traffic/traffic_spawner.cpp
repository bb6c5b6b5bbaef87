/*
 * Creates a set of cars once, then moves stray ones instead of making or destroying any. Each car
 * gets its lanes before placeOnLane, which does nothing without them. While there is a camera,
 * update measures the cars' ground distance from it about once a second and hands those beyond
 * keepWithin to recycle, which tries to find them a new place out of view.
 */
#include "packages/traffic/traffic_spawner.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "packages/carphysics/car_builder.h"
#include "packages/traffic/lane_network.h"
#include "packages/traffic/traffic_car.h"

namespace bl::traffic {

void TrafficSpawner::start() {
    spawn();
}

void TrafficSpawner::spawn() {
    // spawned_ is set only once there are lanes, so a call made too early does not use up the
    // single spawn.
    if (spawned_ || !lanes || lanes->size() == 0) return;
    spawned_ = true;
    World& world = gameObject().world();
    Random& random = engine().random();
    const int n = lanes->size();
    for (int i = 0; i < count; ++i) {
        // Spread over the lanes, one car per lane before any gets a second.
        const int lane = static_cast<int>((static_cast<long long>(i) * 7919) % n);
        const LaneSegment& s = lanes->segment(lane);
        // i / n is the round: on a 100 metre lane the first car starts at 25 metres and the second
        // at 75.
        const float along = s.length() * (0.25f + 0.5f * static_cast<float>((i / n) % 2));
        GameObject* car = nullptr;
        if (carTemplate) {
            car = &carTemplate.instantiate(world, lanes->pointAt(lane, along),
                                           Quaternion::identity());
        } else {
            world.beginBuild();
            car = &world.createObject("TrafficCar");
            car->setTag("TrafficCars");
            car->setLayer(layer);
            carphysics::CarSetup setup;
            setup.mass = 1200;
            setup.drawn = drawn;
            setup.wreck = true;
            setup.colour = colours.empty() ? Color::white()
                                           : colours[static_cast<std::size_t>(random.range(
                                                 0, static_cast<int>(colours.size())))];
            carphysics::assembleCar(*car, setup);
            car->addComponent<TrafficCar>();
            world.endBuild();
        }
        TrafficCar* driver = car->getComponent<TrafficCar>();
        // A template may come without a driver, so one is added here.
        if (!driver) driver = &car->addComponent<TrafficCar>();
        driver->lanes = lanes;
        driver->cruiseSpeed = 32 + 12 * random.value();
        driver->placeOnLane(lane, along);
        cars_.emplace_back(driver);
    }
}

// Switched-off cars are left where they stand. If none of the twelve random tries fits, the car
// also stays put, and a later check can try again.
void TrafficSpawner::recycle(TrafficCar& car) {
    const Camera* cam = mainCamera.get();
    if (!cam || !car.isActiveAndEnabled()) return;
    const Vector3 eye = cam->transform().position();
    const Vector3 fwd = cam->transform().forward();
    Random& random = engine().random();
    for (int attempt = 0; attempt < 12; ++attempt) {
        const int lane = random.range(0, lanes->size());
        const LaneSegment& s = lanes->segment(lane);
        const float along = random.range(0.0f, s.length());
        const Vector3 p = lanes->pointAt(lane, along);
        const Vector3 d = p - eye;
        const float distance = std::hypot(d.x, d.z);
        // Out of sight: behind the camera or far off to its side.
        if (distance < reappearFrom || distance > keepWithin * 0.9f) continue;
        // Heights are dropped so the camera's pitch does not matter. The dot product is the cosine
        // of the angle from the view direction, so places within about 73 degrees of it are
        // rejected.
        if (Vector3::dot(Vector3{d.x, 0, d.z}.normalized(), Vector3{fwd.x, 0, fwd.z}.normalized()) >
            0.3f)
            continue;
        car.placeOnLane(lane, along);
        return;
    }
}

void TrafficSpawner::update() {
    sinceCheck_ += engine().time().deltaTime();
    // Without a camera the timer keeps growing, so the first check comes as soon as one is set.
    if (sinceCheck_ < 1 || !mainCamera) return;
    sinceCheck_ = 0;
    const Vector3 eye = mainCamera->transform().position();
    for (const Ref<TrafficCar>& ref : cars_) {
        TrafficCar* car = ref.get();
        if (!car) continue;
        const Vector3 d = car->transform().position() - eye;
        if (std::hypot(d.x, d.z) > keepWithin) recycle(*car);
    }
}

}  // namespace bl::traffic
