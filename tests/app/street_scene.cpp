/*
 * Fills a world with a fixed street scene for the renderer to draw. One helper makes each mesh
 * object with its place, size, colour and model, and hands back the renderer so that a caller can
 * add a tag or a material keyword. Light, camera, route line and smoke are put together by hand.
 * All positions are constants or worked out from loop counters, so each call lays out the same
 * scene.
 */
#include "tests/app/street_scene.h"

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_lighting.h"

namespace bl::test {

namespace {

// Makes one object with a mesh and a material of its own. Names need not be unique: stripes,
// blocks and trees repeat theirs, so a search by name cannot tell them apart.
MeshRenderer& thing(World& world, const char* name, Vector3 at, Vector3 size, Color color,
                    bool isStatic, const char* model = "", float yaw = 0) {
    GameObject& o = world.createObject(name);
    o.transform().setPositionAndRotation(at, Quaternion::euler(0, yaw, 0));
    auto& r = o.addComponent<MeshRenderer>();
    r.size = size;
    r.isStatic = isStatic;
    r.model = model;
    r.setSharedMaterial(makeMaterial(name, color));
    return r;
}

}  // namespace

void buildStreetScene(World& world) {
    auto& lighting = world.createObject("Lighting").addComponent<SceneLighting>();
    // Fog is full at 420, short of the camera's far clip at 450, so distant ground fades out
    // before it is cut off.
    lighting.fogStart = 120;
    lighting.fogEnd = 420;
    GameObject& sun = world.createObject("Sun");
    sun.transform().setRotation(Quaternion::euler(48, -35, 0));
    sun.addComponent<Light>().intensity = 1.0f;

    GameObject& eye = world.createObject("Camera");
    eye.transform().setPosition({-9, 7.5f, -22});
    eye.transform().lookAt({3, 0.5f, 12});
    auto& camera = eye.addComponent<Camera>();
    camera.farClip = 450;

    thing(world, "Grass", {0, -0.05f, 0}, {600, 0.1f, 600}, Color::hex(0x6aa84f), true);
    // The road's top is at 0.04 and the crossing road's at 0.041; the extra 0.001 keeps the two
    // surfaces from flickering where they cross.
    thing(world, "RoadNS", {0, 0.02f, 0}, {12, 0.04f, 600}, Color::hex(0x3b3f45), true);
    thing(world, "RoadEW", {0, 0.021f, 40}, {600, 0.04f, 12}, Color::hex(0x3b3f45), true);
    for (float x : {-7.5f, 7.5f})
        thing(world, "Pavement", {x, 0.08f, 0}, {3, 0.16f, 600}, Color::hex(0xb9b4aa), true);
    // Stripes 2 long every 4, from z = -20 to 32. The last ends at 33, just short of the crossing
    // road, which begins at 34. Their undersides at 0.04 rest on the road.
    for (int i = 0; i < 14; ++i) {
        float z = -20.0f + static_cast<float>(i) * 4.0f;
        thing(world, "Stripe", {0, 0.045f, z}, {0.25f, 0.01f, 2}, Color::hex(0xf2f2f2), true);
    }
    const unsigned facades[] = {0xd9a066, 0x8fb3d9, 0xe3d5b8, 0xc76b5b, 0xa3c4a8, 0xefe7da};
    // Blocks come in pairs, odd i on the right: i = 3 gives side 1, z = -30 + 1 * 22 = -8 and h =
    // 12 + (21 % 5) * 6 = 18. Centring at h / 2 puts the base on the ground.
    for (int i = 0; i < 12; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        float z = -30.0f + static_cast<float>(i / 2) * 22.0f;
        float h = 12.0f + static_cast<float>((i * 7) % 5) * 6.0f;
        // Drops the pair at z = 36, whose depth of 28 to 44 would stand in the crossing road. The
        // next pair, at 58, starts at 50 and clears it.
        if (z > 25 && z < 55) continue;
        thing(world, "Block", {side * 19, h / 2, z}, {16, h, 16},
              Color::hex(facades[static_cast<std::size_t>(i) % 6]), true);
    }
    // Spans x -100 to -20 and z 50 to 130, so the boat at (-40, 70) floats within it. Its top at
    // 0.1 shows above the grass at 0.
    thing(world, "Water", {-60, 0.0f, 90}, {80, 0.2f, 80}, Color::hex(0x2f6f9f), true)
        .gameObject()
        .setTag("Water");

    thing(world, "PoliceCar", {2.8f, 0.75f, 4}, Vector3::one(), Color::white(), false,
          models::policeCar)
        .material()
        .enableKeyword("SIREN");
    thing(world, "Car", {-3, 0.75f, 14}, Vector3::one(), Color::hex(0xd62d20), false, models::car,
          180);
    thing(world, "Bike", {6.8f, 0.62f, -2}, Vector3::one(), Color::white(), false,
          models::motorbike, 20);
    thing(world, "Helicopter", {-24, 1.6f, 32}, Vector3::one(), Color::white(), false,
          models::helicopter, 60);
    thing(world, "Boat", {-40, 0.6f, 70}, Vector3::one(), Color::white(), false, models::boat, 35);
    thing(world, "Officer", {7.2f, 1.06f, 1}, Vector3::one(), Color::white(), false,
          models::policeOfficer, -60);
    thing(world, "Walker", {-7.5f, 1.06f, 6}, Vector3::one(), Color::hex(0xe67e22), false,
          models::person, 170);
    thing(world, "Dog", {6.4f, 0.52f, 2.2f}, Vector3::one(), Color::white(), false, models::dog,
          -80);
    for (float z : {-10.0f, 12.0f, 60.0f}) {
        thing(world, "Tree", {-8, 2.66f, z}, Vector3::one(), Color::white(), true, models::tree);
        thing(world, "Lamp", {8.6f, 3.2f, z + 6}, Vector3::one(), Color::white(), true,
              models::streetLamp, -90);
    }
    for (float x : {1.5f, 3.0f, 4.5f})
        thing(world, "Cone", {x, 0.38f, 9}, Vector3::one(), Color::white(), false,
              models::trafficCone);

    GameObject& route = world.createObject("Route");
    auto& line = route.addComponent<LineRenderer>();
    // Runs up the road to the crossing's near edge at z = 34, cuts the corner to the crossing
    // road's centre line at z = 40 and turns towards -x. At y = 0.1 it clears both road surfaces.
    line.positions = {
        {-1.5f, 0.1f, -8}, {-1.5f, 0.1f, 20}, {-1.5f, 0.1f, 34}, {-8, 0.1f, 40}, {-40, 0.1f, 40}};
    line.startWidth = line.endWidth = 2.2f;
    line.textureTiling = 0.5f;
    line.material->setColor(Color::hex(0x33d6ff));
    line.material->setTextureOffset("_MainTex", {0.3f, 0});

    GameObject& smoke = world.createObject("Smoke");
    // Shares the red car's x and lies 2 units from its centre along z.
    smoke.transform().setPosition({-3, 1.2f, 16});
    auto& fx = smoke.addComponent<ParticleSystem>();
    fx.effect = ParticleEffect::Smoke;
    fx.size = 0.8f;
}

}  // namespace bl::test
