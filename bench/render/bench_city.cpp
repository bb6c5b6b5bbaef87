/*
 * Builds a fixed city for render measurements: lighting, sun and camera first, then ground, a
 * square grid of blocks with buildings and trees, the roads between them, and a strip of water.
 * Positions all derive from the block pitch, and variety comes from loop indices instead of random
 * numbers, so each build gives the same scene. The helper that places static meshes is called 599
 * times; the water makes 600 renderers.
 */
#include "bench/render/bench_city.h"

#include <array>

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/scene_lighting.h"

namespace bl::bench {

namespace {

// The city's plan: blocks of `kBlock` metres between roads `kRoad` wide.
constexpr int kBlocks = 6;
constexpr float kBlock = 110;
constexpr float kRoad = 14;
constexpr float kPitch = kBlock + kRoad;

// Per block: six buildings as (x, z) offsets from the block centre, width, depth, height.
struct Building {
    float x, z, w, d, h;
};
// Every footprint stays within 48 m of the block centre, while the block's edge is at 55 m. The
// trees stand in the border this leaves, at z -49, so a building reaching further would run into
// them.
constexpr std::array<Building, 6> kBuildings = {{{-30, -30, 36, 36, 18},
                                                 {12, -32, 30, 32, 34},
                                                 {36, -29, 20, 36, 22},
                                                 {-30, 24, 36, 48, 26},
                                                 {8, 28, 24, 40, 14},
                                                 {34, 28, 24, 40, 48}}};
constexpr std::array<unsigned, 8> kFacades = {0xd9a066, 0x8fb3d9, 0xe3d5b8, 0xc76b5b,
                                              0xa3c4a8, 0xefe7da, 0xb7a5c9, 0x9fa7ad};

void add(World& world, Vector3 at, Vector3 size, Color color, const char* model = "",
         float yaw = 0) {
    GameObject& o = world.createObject("Static");
    o.transform().setPositionAndRotation(at, Quaternion::euler(0, yaw, 0));
    auto& r = o.addComponent<MeshRenderer>();
    r.size = size;
    r.model = model;
    r.isStatic = true;
    r.setSharedMaterial(makeMaterial("City", color));
}

}  // namespace

void buildBenchCity(World& world) {
    auto& lighting = world.createObject("Lighting").addComponent<SceneLighting>();
    lighting.fogStart = 200;
    lighting.fogEnd = 700;
    GameObject& sun = world.createObject("Sun");
    sun.transform().setRotation(Quaternion::euler(50, -40, 0));
    sun.addComponent<Light>();
    GameObject& eye = world.createObject("Camera");
    // Over the middle avenue, looking along it across the city.
    eye.transform().setPosition({3, 12, -kPitch * 2.2f});
    eye.transform().lookAt({-4, 3, kPitch * 0.5f});
    // Equal to fogEnd, so geometry is fully fogged where the far plane cuts it off.
    eye.addComponent<Camera>().farClip = 700;

    float extent = kBlocks * kPitch;
    // Centre of the first block. With a pitch of 124 the extent is 744, so centres run from -310
    // to 310 and the city is centred on the world's origin.
    float origin = -extent / 2 + kPitch / 2;
    add(world, {0, -0.05f, 0}, {extent + 200, 0.1f, extent + 200}, Color::hex(0x6aa84f));
    int i = 0;
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int bz = 0; bz < kBlocks; ++bz) {
            float cx = origin + static_cast<float>(bx) * kPitch;
            float cz = origin + static_cast<float>(bz) * kPitch;
            add(world, {cx, 0.08f, cz}, {kBlock, 0.16f, kBlock}, Color::hex(0xb9b4aa));
            for (const Building& b : kBuildings) {
                // Adds 0, 7, 14 or 21 m by block, so neighbours differ: block (1, 2) gives 13 % 4
                // = 1, and the 18 m building becomes 25 m. Placing the centre at h / 2 keeps the
                // base at ground level.
                float h = b.h + static_cast<float>((bx * 3 + bz * 5) % 4) * 7;
                add(world, {cx + b.x, h / 2, cz + b.z}, {b.w, h, b.d},
                    Color::hex(kFacades[static_cast<std::size_t>(i++) % kFacades.size()]));
            }
            for (float t : {-48.0f, 0.0f, 48.0f})
                add(world, {cx + t, 2.66f, cz - 49}, Vector3::one(), Color::white(), models::tree);
        }
    }
    // Roads both ways between the blocks, with a centre line broken into marks.
    for (int k = 0; k <= kBlocks; ++k) {
        // The half-road terms cancel, leaving -372 + 124k. Road 1 is at -248, midway between block
        // centres -310 and -186, and its 14 m exactly fill the gap between their edges.
        float at = -extent / 2 + static_cast<float>(k) * kPitch - kRoad / 2 + kRoad / 2;
        add(world, {at, 0.02f, 0}, {kRoad, 0.04f, extent}, Color::hex(0x3b3f45));
        // Raised 1 mm above the crossing road so their top faces do not coincide and flicker at
        // junctions; the marks below are offset likewise.
        add(world, {0, 0.021f, at}, {extent, 0.04f, kRoad}, Color::hex(0x3b3f45));
        for (int m = 0; m < 16; ++m) {
            // Middle of each sixteenth of the road: marks are 46.5 m apart, the first at -348.75.
            float along = -extent / 2 + (static_cast<float>(m) + 0.5f) * extent / 16;
            add(world, {at, 0.045f, along}, {0.3f, 0.01f, 8}, Color::hex(0xf2f2f2));
            add(world, {along, 0.046f, at}, {8, 0.01f, 0.3f}, Color::hex(0xf2f2f2));
        }
    }
    GameObject& water = world.createObject("Harbour");
    water.setTag("Water");
    // Half its 120 m depth beyond the extent, so the near edge lies at z 372.
    water.transform().setPosition({0, 0, extent / 2 + 60});
    auto& w = water.addComponent<MeshRenderer>();
    w.size = {extent + 200, 0.2f, 120};
    w.isStatic = true;
    w.setSharedMaterial(makeMaterial("Water", Color::hex(0x2f6f9f)));
}

}  // namespace bl::bench
