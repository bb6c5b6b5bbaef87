#include "content/gameplay/gameplay_street_lamps.h"

#include "content/gameplay/gameplay_build.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "game/gameplay/day_night_cycle.h"

namespace content {

namespace {

using bl::Vector3;

constexpr float kFromKerb = 1.5f;  // metres in from the kerb to the pole
constexpr float kArm = 1.1f;       // metres from the pole out to the lamp, as the model has it
constexpr float kPool = 5.5f;      // metres across the lit pool

}  // namespace

std::vector<CityLayout::Spawn> streetLampSpots() {
    std::vector<CityLayout::Spawn> out;
    const float half = CityLayout::kBlockSize * 0.5f - kFromKerb;
    // Outward from the block: south, east, north, west.
    const Vector3 outward[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    for (int row = 0; row < CityLayout::kBlocks; ++row) {
        for (int col = 0; col < CityLayout::kBlocks; ++col) {
            if (CityLayout::kind(col, row) == BlockKind::Harbour) continue;
            Vector3 c = CityLayout::blockCentre(col, row);
            c.y = CityLayout::kPavementHeight;
            for (const Vector3& out1 : outward) {
                const Vector3 along{-out1.z, 0, out1.x};
                for (float f : {-0.5f, 0.5f}) {
                    out.push_back(
                        {c + out1 * half + along * (f * half), bl::Quaternion::lookRotation(out1)});
                }
            }
        }
    }
    return out;
}

void buildStreetLamps(GameplayBuild& b, bool renderers) {
    bl::World& world = b.world;
    bl::GameObject& lamps = world.createObject("StreetLamps");
    bl::GameObject& pools = world.createObject("LampLight");
    // The lamps stand headless too: a vehicle runs into their posts.
    bl::MaterialRef glow;
    if (renderers) {
        // One warm, see-through material for every pool, so they draw together.
        glow = bl::makeMaterial("LampPool", bl::Color::hex(0xffd27a, 0.32f));
        glow->setColor("_EmissionColor", bl::Color::hex(0xffc060));
    }
    for (const CityLayout::Spawn& at : streetLampSpots()) {
        bl::GameObject& lamp = world.createObject("StreetLamp", &lamps.transform());
        lamp.setLayer(CityLayout::kStreetPropLayer);
        lamp.transform().setPositionAndRotation(at.position, at.rotation);
        if (!renderers) continue;
        auto& r = lamp.addComponent<bl::MeshRenderer>();
        r.model = bl::models::streetLamp;
        r.castShadows = false;

        bl::GameObject& pool = world.createObject("Pool", &pools.transform());
        pool.setLayer(CityLayout::kStreetPropLayer);
        pool.transform().setPosition(at.position + at.rotation * Vector3{0, 0.015f, kArm});
        auto& disc = pool.addComponent<bl::MeshRenderer>();
        disc.shape = bl::Shape::Cylinder;
        disc.size = {kPool, 0.02f, kPool};
        disc.castShadows = false;
        disc.setSharedMaterial(glow);
    }
    pools.setActive(false);
    if (bl::GameObject* clock = world.findIncludingInactive("DayNight")) {
        if (auto* cycle = clock->getComponent<game::DayNightCycle>()) cycle->streetLights = &pools;
    }
}

}  // namespace content
