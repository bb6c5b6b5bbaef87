#include "content/gameplay/police_tool_templates.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "game/objectives/karvo_spike_strip.h"

namespace content {

namespace {

// The ramp rises 1.6 m over 7 m of road: a car at 60 km/h leaves it airborne for about a second.
constexpr float kRampLength = 7;
constexpr float kRampRise = 1.6f;
constexpr float kRampWidth = 4.2f;
constexpr float kSlab = 0.3f;
// The strip lies across a whole lane; its volume stands tall enough to hold a wheel's centre.
constexpr float kStripWidth = 7.5f;
constexpr float kStripDepth = 0.9f;
constexpr float kStripHeight = 1.2f;

}  // namespace

bl::Template policeCarRamp() {
    return {"PoliceCarRamp", [](bl::GameObject& root) {
                root.setTag("Ground");
                const float angle = std::atan2(kRampRise, kRampLength) * bl::mathf::rad2Deg;
                const float slope = std::hypot(kRampRise, kRampLength);
                bl::GameObject& slab = root.world().createObject("Slab", &root.transform());
                slab.setTag("Ground");
                // Tilted up toward +z, its low edge on the road at the drop point.
                slab.transform().setLocalPosition(
                    {0, kRampRise * 0.5f - kSlab * 0.5f, kRampLength * 0.5f});
                slab.transform().setLocalEulerAngles({-angle, 0, 0});
                auto& box = slab.addComponent<bl::BoxCollider>();
                box.setSize({kRampWidth, kSlab, slope});
                auto& look = slab.addComponent<bl::MeshRenderer>();
                look.model = bl::models::ramp;
                look.size = {kRampWidth, kSlab, slope};
                look.material().setColor(bl::Color::hex(0xf2b705));
            }};
}

bl::Template policeSpikeStrip() {
    return {"PoliceSpikeStrip", [](bl::GameObject& root) {
                root.setTag("Enemy");
                auto& volume = root.addComponent<bl::BoxCollider>();
                volume.setSize({kStripWidth, kStripHeight, kStripDepth});
                volume.setCenter({0, kStripHeight * 0.5f, 0});
                volume.setIsTrigger(true);
                root.addComponent<game::Karvo_SpikeStrip>();
                auto& look = root.addComponent<bl::MeshRenderer>();
                look.model = bl::models::spikeStrip;
                look.size = {kStripWidth, 0.08f, kStripDepth * 0.6f};
                look.material().setColor(bl::Color::hex(0x2b2b2b));
            }};
}

}  // namespace content
