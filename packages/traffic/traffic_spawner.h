#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/scene/template.h"

namespace bl {
class Camera;
}

namespace bl::traffic {

class LaneNetwork;
class TrafficCar;

// Fills the lanes with traffic cars and, while it has a camera, keeps them around it: a car
// that falls far behind reappears on a lane nearer the camera, out of its sight.
class TrafficSpawner : public Component {
  public:
    std::shared_ptr<const LaneNetwork> lanes;
    int count = 40;
    // Built per car; when empty, a plain saloon in one of `colours`.
    Template carTemplate;
    std::vector<Color> colours{Color::hex(0xb8b8b8), Color::hex(0x8a1c1c), Color::hex(0x20305a),
                               Color::hex(0xe0d8c0), Color::hex(0x2d5a2d)};
    int layer = 0;
    bool drawn = true;  // standard cars get renderers
    // The camera the traffic keeps near (the player's); none: cars stay where they drive.
    Ref<Camera> mainCamera;
    float keepWithin = 260;   // metres from the camera
    float reappearFrom = 90;  // metres from the camera at the least

    const std::vector<Ref<TrafficCar>>& cars() const { return cars_; }
    // Makes the cars now (start does it otherwise).
    void spawn();

    void start() override;
    void update() override;

  private:
    void recycle(TrafficCar& car);
    std::vector<Ref<TrafficCar>> cars_;
    float sinceCheck_ = 0;
    bool spawned_ = false;
};

}  // namespace bl::traffic
