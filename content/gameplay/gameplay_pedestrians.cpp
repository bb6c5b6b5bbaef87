/*
 * Spreads a given number of walkers over the pavement rings of the city's blocks and builds each
 * one. buildPedestrians sorts the rings by distance from the officer's start, puts them into one
 * Sidewalks object that its walkers share, and works out a walker's ring, side, direction and
 * shirt from its index alone, so the same city and count give the same crowd. placePedestrian
 * assembles a single walker and its face holder; the link to the shared sidewalks and the ring
 * number are filled in by buildPedestrians after it returns.
 */
#include "content/gameplay/gameplay_pedestrians.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_places.h"
#include "content/gameplay/gameplay_street_reactions.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "game/character/pedestrian.h"
#include "game/character/sidewalks.h"
#include "game/gameplay/emoji_true.h"

namespace content {

namespace {

using bl::Color;
using bl::Vector3;

constexpr Color kShirts[] = {Color::hex(0xc0392b), Color::hex(0x27ae60), Color::hex(0xf1c40f),
                             Color::hex(0x8e44ad), Color::hex(0xe67e22), Color::hex(0xecf0f1),
                             Color::hex(0x16a085), Color::hex(0x34495e)};

// The pavement ring of every block one can walk round, nearest the officer's start first.
std::vector<game::Pavement> pavements() {
    std::vector<game::Pavement> out;
    for (int row = 0; row < CityLayout::kBlocks; ++row) {
        for (int col = 0; col < CityLayout::kBlocks; ++col) {
            if (CityLayout::kind(col, row) == BlockKind::Harbour) continue;
            Vector3 c = CityLayout::blockCentre(col, row);
            c.y = CityLayout::kPavementHeight;
            const float outer = CityLayout::kBlockSize * 0.5f;
            // Both distances are measured from the block's centre: out to the block's edge, and to
            // the line kBuildingInset further in.
            out.push_back({c, outer, outer - CityLayout::kBuildingInset});
        }
    }
    const Vector3 start = GameplayPlaces::officerStart().position;
    // Stable, so blocks equally far from the start keep their row and column order and the
    // walkers' places do not shift between runs.
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        return Vector3::distance(a.centre, start) < Vector3::distance(b.centre, start);
    });
    return out;
}

}  // namespace

game::Pedestrian& placePedestrian(bl::World& world, bl::Transform* parent, const std::string& name,
                                  const game::Pedestrian::Pavement& pavement, Vector3 at,
                                  int nextCorner, bool clockwise, Color shirt) {
    bl::GameObject& o = world.createObject(name, parent);
    o.setLayer(CityLayout::kStreetPropLayer);
    o.transform().setPosition(at);
    auto& agent = o.addComponent<bl::NavMeshAgent>();
    // The way to a corner runs along an open pavement that never changes: planned once.
    agent.repathInterval = 1e6f;
    agent.speed = game::Pedestrian::kWalkSpeed;
    agent.acceleration = 4;
    agent.angularSpeed = 360;
    auto& walker = o.addComponent<game::Pedestrian>();
    walker.pavement = pavement;
    // Knocked by the player's vehicle, it reacts as a street object does (its faces are its
    // own, over its head).
    o.addComponent<game::EmojiTrue>();
    o.addComponent<bl::AudioSource>();
    walker.clockwise = clockwise;
    walker.nextCorner = nextCorner;

    auto& body = o.addComponent<bl::MeshRenderer>();
    body.model = bl::models::person;
    body.size = {0.55f, 1.8f, 0.4f};
    // Half of the 1.8 height, so the figure stands on the object's origin instead of being sunk
    // into the pavement.
    body.offset = {0, 0.9f, 0};
    body.material().setColor(shirt);
    // The faces ride on a holder of their own beside the walker (see Pedestrian::faceHolder).
    bl::GameObject& holder = world.createObject(name + "Faces", parent);
    // The holder is the walker's sibling, not its child, so it inherits no position from the
    // walker and needs its own.
    holder.transform().setPosition(at + Vector3{0, game::Pedestrian::kFaceHeight, 0});
    walker.faceHolder = &holder;
    walker.Emoji = emojiFaces(holder, 0, 0.5f);
    // The layer set on the walker's object does not cover the faces, which are objects of their
    // own under the holder.
    for (const bl::Ref<bl::GameObject>& face : walker.Emoji) {
        for (bl::MeshRenderer* r : face->getComponentsInChildren<bl::MeshRenderer>(true))
            r->gameObject().setLayer(CityLayout::kStreetPropLayer);
    }
    return walker;
}

void buildPedestrians(GameplayBuild& b, int count) {
    bl::World& world = b.world;
    if (count <= 0 || !bl::Navigation::of(world.engine()).mesh()) return;
    const std::vector<game::Pavement> rings = pavements();
    // Filled in the order of `rings`, because walker.ring below is an index into that order.
    auto sidewalks = std::make_shared<game::Sidewalks>();
    for (const game::Pavement& r : rings)
        sidewalks->add(r);
    bl::GameObject& root = world.createObject("Pedestrians");
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<int>(rings.size());
        const game::Pedestrian::Pavement& ring = rings[static_cast<std::size_t>(i % n)];
        const std::vector<Vector3> corners = ring.corners();
        // Round after round, each starts on another side, at another point along it, and half
        // of them go the other way round.
        const int round = i / n;
        // Adding the round matters when the ring count is a multiple of four: with 8 rings,
        // walkers 0 and 8 share ring 0, and i % 4 alone would put both on side 0, while this gives
        // sides 0 and 1.
        const int side = (i + round) % 4;
        const float along = 0.3f + 0.4f * static_cast<float>(round % 2);
        const Vector3 from = corners[static_cast<std::size_t>(side)];
        const Vector3 to = corners[static_cast<std::size_t>((side + 1) % 4)];

        // An odd sum walks back to the corner its side starts from, an even one on to the next,
        // matching the clockwise flag passed below. A sum of 6 gives side 2 heading for corner 3;
        // a sum of 3 gives side 3, also heading for corner 3 but from the other direction.
        const int next = (i + round) % 2 == 1 ? side : (side + 1) % 4;
        game::Pedestrian& walker =
            placePedestrian(world, &root.transform(), "Pedestrian" + std::to_string(i + 1), ring,
                            from + (to - from) * along, next, (i + round) % 2 == 1,
                            kShirts[static_cast<std::size_t>(i) % std::size(kShirts)]);
        walker.sidewalks = sidewalks;
        walker.ring = i % n;
    }
}

}  // namespace content
