/*
 * Sets out bins, benches and hydrants, one of each per block except at the harbour, and makes them
 * and the street lamps react to being hit. The places are worked out once from the city layout;
 * each object is then placed, drawn if wanted, and given its collider, prop and crash reaction by
 * knockable. The lamps are not created here but found by name and passed through the same
 * function, so they must be built first. One set of faces serves all the props.
 */
#include "content/gameplay/street_furniture.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_street_reactions.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/emoji_true.h"
#include "game/gameplay/street_prop.h"

namespace content {

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

// Indexed directly by the kind's value, so the rows must stay in the order of the enum; the kind
// written in a row is not checked.
constexpr FurnitureLook kLooks[] = {
    {FurnitureKind::Bin, "StreetBin", {0.55f, 0.95f, 0.55f}, 25, 0, 4},
    {FurnitureKind::Bench, "StreetBench", {1.8f, 0.9f, 0.6f}, 60, 0, 4},
    {FurnitureKind::Hydrant, "Hydrant", {0.35f, 0.8f, 0.35f}, 90, 0, 4},
    {FurnitureKind::LampPost, "StreetLamp", {0.25f, 5.5f, 0.25f}, 140, 8, 4},
};

// Metres in from the kerb: the walkers keep to the middle of the pavement, 3 m in.
float fromKerb(FurnitureKind kind) {
    switch (kind) {
        // A bench is 0.6 m deep, so centred 1.6 m in it ends at 1.9 m and leaves 1.1 m to the
        // walkers' line.
        case FurnitureKind::Bench:
            return 1.6f;
        case FurnitureKind::Hydrant:
            return 0.7f;
        default:
            return 1.0f;
    }
}

// Which side of the block (0 south, 1 east, 2 north, 3 west) and how far along it (a share of
// the half side from its middle; the lamps stand at a half).
struct Place {
    int side;
    float along;
};
// In enum order too: bin, bench, hydrant. The bin stands at the middle of the west side, the bench
// on the south side and the hydrant on the north. Lamps have no entry, and the small shares keep
// these clear of the lamps at a half.
constexpr std::array<Place, 3> kPlaces = {{{3, 0}, {0, -0.15f}, {2, 0.2f}}};

std::vector<CityLayout::Spawn> spots(FurnitureKind kind) {
    std::vector<CityLayout::Spawn> out;
    const auto index = static_cast<std::size_t>(kind);
    // A kind without an entry, such as the lamp post, gets no spots.
    if (index >= kPlaces.size()) return out;
    const Place place = kPlaces[index];
    const Vector3 outward[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    const float half = CityLayout::kBlockSize * 0.5f;
    for (int row = 0; row < CityLayout::kBlocks; ++row) {
        for (int col = 0; col < CityLayout::kBlocks; ++col) {
            if (CityLayout::kind(col, row) == BlockKind::Harbour) continue;
            Vector3 c = CityLayout::blockCentre(col, row);
            c.y = CityLayout::kPavementHeight;
            const Vector3 out1 = outward[place.side];
            // The outward direction turned a quarter, so the sign of a share depends on the side.
            // On the south side it points to +x, so the bench's -0.15 lies west of the middle; on
            // the north side it points to -x, so the hydrant's 0.2 lies west as well.
            const Vector3 along{-out1.z, 0, out1.x};
            // Out from the block's centre to its edge, back by the distance from the kerb, then
            // along the side. The object's +z faces the road.
            out.push_back({c + out1 * (half - fromKerb(kind)) + along * (place.along * half),
                           bl::Quaternion::lookRotation(out1)});
        }
    }
    return out;
}

void draw(GameObject& o, FurnitureKind kind, bool renderers) {
    // Without renderers the object stays bare, but knockable still gives it its physics.
    if (!renderers) return;
    o.setLayer(CityLayout::kStreetPropLayer);
    // Positions are local with the origin on the ground, so a part stands on it when its height is
    // half its size. The bin's body is 0.9 m tall and centred at 0.45; its lid, 0.06 m thick at
    // 0.93, starts exactly where the body ends.
    auto part = [&](Vector3 at, Vector3 size, bl::Shape shape, Color colour) {
        GameObject& p = o.world().createObject("Part", &o.transform());
        p.setLayer(CityLayout::kStreetPropLayer);
        p.transform().setLocalPosition(at);
        auto& r = p.addComponent<bl::MeshRenderer>();
        r.shape = shape;
        r.size = size;
        r.material().setColor(colour);
    };
    switch (kind) {
        case FurnitureKind::Bin:
            part({0, 0.45f, 0}, {0.55f, 0.9f, 0.55f}, bl::Shape::Cylinder, Color::hex(0x2f5d3a));
            part({0, 0.93f, 0}, {0.6f, 0.06f, 0.6f}, bl::Shape::Cylinder, Color::hex(0x1f3d27));
            break;
        case FurnitureKind::Bench:
            part({0, 0.45f, 0.05f}, {1.8f, 0.08f, 0.45f}, bl::Shape::Box, Color::hex(0x8a5a32));
            // The backrest is on the -z side, towards the block, so whoever sits here looks at the
            // road.
            part({0, 0.75f, -0.22f}, {1.8f, 0.4f, 0.06f}, bl::Shape::Box, Color::hex(0x8a5a32));
            for (float x : {-0.8f, 0.8f})
                part({x, 0.22f, 0}, {0.08f, 0.44f, 0.5f}, bl::Shape::Box, Color::hex(0x333333));
            break;
        case FurnitureKind::Hydrant:
            part({0, 0.35f, 0}, {0.3f, 0.7f, 0.3f}, bl::Shape::Cylinder, Color::hex(0xd0312d));
            part({0, 0.72f, 0}, {0.3f, 0.16f, 0.3f}, bl::Shape::Sphere, Color::hex(0xd0312d));
            part({0, 0.45f, 0}, {0.46f, 0.1f, 0.12f}, bl::Shape::Box, Color::hex(0xb02420));
            break;
        case FurnitureKind::LampPost:
            break;  // the lamp is drawn as it was built
    }
}

// Gives `o` a collider, the knock and the crash reaction of its kind.
void knockable(GameObject& o, FurnitureKind kind, const std::vector<bl::Ref<GameObject>>& faces,
               GameObject& holder) {
    const FurnitureLook& look = furnitureLook(kind);
    auto& box = o.addComponent<bl::BoxCollider>();
    box.setSize(look.size);
    // Raised by half its height, because the object's origin is at its foot.
    box.setCenter({0, look.size.y * 0.5f, 0});
    auto& prop = o.addComponent<game::StreetProp>();
    prop.mass = look.mass;
    prop.giveWaySpeed = look.giveWaySpeed;
    prop.height = look.size.y;
    auto& crash = o.addComponent<game::EmojiTrue>();
    crash.crashSpeed = look.crashSpeed;
    crash.reactsToCollisions = false;  // the prop says when, once until it is put back
    crash.Emoji = faces;
    // The face height set next is the larger of two values: a 0.95 m bin gives 1.95 and so gets
    // 3.2, while a 5.5 m lamp gets 6.5.
    crash.faceHolder = &holder;
    // Well over a car driving past, so its camera does not pass through the face.
    crash.faceHeight = std::max(look.size.y + 1, 3.2f);
    o.addComponent<bl::AudioSource>();
}

}  // namespace

const FurnitureLook& furnitureLook(FurnitureKind kind) {
    // There is no range check, so the kind must be one with a row in the table.
    return kLooks[static_cast<std::size_t>(kind)];
}

std::span<const CityLayout::Spawn> furnitureSpots(FurnitureKind kind) {
    // Filled on the first call and not changed afterwards, so the spans handed out stay valid. The
    // order must follow the enum, and a lamp post gets an empty span.
    static const std::array<std::vector<CityLayout::Spawn>, 3> all = {
        spots(FurnitureKind::Bin), spots(FurnitureKind::Bench), spots(FurnitureKind::Hydrant)};
    const auto index = static_cast<std::size_t>(kind);
    if (index >= all.size()) return {};
    return all[index];
}

void buildStreetFurniture(GameplayBuild& b, bool renderers) {
    bl::World& world = b.world;
    GameObject& holder = world.createObject("StreetFaces");
    const std::vector<bl::Ref<GameObject>> faces = emojiFaces(holder, 0, 0.7f);
    for (const bl::Ref<GameObject>& face : faces) {
        for (bl::MeshRenderer* r : face->getComponentsInChildren<bl::MeshRenderer>(true))
            r->gameObject().setLayer(CityLayout::kStreetPropLayer);
    }
    GameObject& root = world.createObject("StreetFurniture");
    for (FurnitureKind kind : {FurnitureKind::Bin, FurnitureKind::Bench, FurnitureKind::Hydrant}) {
        // Counted anew for each kind, so names run from StreetBin1, StreetBench1 and Hydrant1.
        int n = 0;
        for (const CityLayout::Spawn& at : furnitureSpots(kind)) {
            GameObject& o = world.createObject(
                std::string(furnitureLook(kind).name) + std::to_string(++n), &root.transform());
            o.transform().setPositionAndRotation(at.position, at.rotation);
            draw(o, kind, renderers);
            knockable(o, kind, faces, holder);
        }
    }
    // The lamps, and the pool of light under each (built in the same order, when drawn).
    GameObject* lamps = world.findIncludingInactive("StreetLamps");
    GameObject* pools = world.findIncludingInactive("LampLight");
    // With no lamps the street furniture above is already complete, so leaving here loses nothing
    // else.
    if (!lamps) return;
    for (int i = 0; i < lamps->transform().childCount(); ++i) {
        GameObject& lamp = lamps->transform().child(i)->gameObject();
        // Has to come before the light is linked, since it adds the StreetProp that the link is
        // written to.
        knockable(lamp, FurnitureKind::LampPost, faces, holder);
        // Lamp and pool are matched by index alone, so a different child order would tie a light
        // to the wrong lamp. Lamps beyond the last pool simply get no light.
        if (pools && i < pools->transform().childCount())
            lamp.getComponent<game::StreetProp>()->light =
                &pools->transform().child(i)->gameObject();
    }
}

}  // namespace content
