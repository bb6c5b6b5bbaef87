#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class BusStopScript;

// A bus stop's bay: the trigger volume on a child of the stop. Each physics step the player's
// vehicle spends in it, its velocity is divided by 1 + `areaFriction`; standing inside the
// tolerance box, parallel to the bay (either way round, within `angleDifferenceTolarance`
// degrees) and slower than `maxSpeed`, it is braked harder and brought to rest, and the stop is
// reported to the owning BusStopScript. Its cube turns `entercolor` when something enters and
// `exitcolor` when it leaves. The vehicle counts once a step, however many of its colliders
// are inside.
class BusStopAreaScript : public bl::Component {
  public:
    bl::Vector2 tolarance{1.5f, 4};  // half-sizes of the tolerance box: world x, world z
    float maxSpeed = 3;              // m/s
    float areaFriction = 0.02f;
    float tolaranceAreaFriction = 0.2f;
    float angleDifferenceTolarance = 15;  // degrees
    bool showOnEnter = true;  // the bay's mesh shows while the vehicle is in the bay, off-centre
    bl::Color entercolor = bl::Color::hex(0x3be070);
    bl::Color exitcolor = bl::Color::hex(0xffd24a);
    bl::Ref<bl::GameObject> BusStopMarker;
    bl::Ref<bl::GameObject> Cube;
    std::vector<bl::Ref<bl::GameObject>> Guides;
    bl::Ref<BusStopScript> owner;

    bool disabled() const { return disabled_; }
    void setDisabled(bool d) { disabled_ = d; }
    bl::MeshRenderer* mr() const { return mr_.get(); }

    // The heading error of a vehicle at `vehicleYaw` in a bay at `bayYaw` (degrees), 0..360,
    // and whether it counts as parallel.
    static float headingError(float vehicleYaw, float bayYaw);
    bool aligned(float theta) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;
    void onTriggerStay(bl::Collider& other) override;

  private:
    void paint(bl::Color colour);
    void showGuides(bool shown);
    bl::Ref<bl::MeshRenderer> mr_;
    bool disabled_ = true;
    std::int64_t countedStep_ = -1;
};

}  // namespace game
