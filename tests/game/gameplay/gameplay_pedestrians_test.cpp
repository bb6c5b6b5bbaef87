#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "game/character/pedestrian.h"
#include "game/character/sidewalks.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

using content::BlockKind;
using content::CityLayout;

const char* kindName(BlockKind k) {
    switch (k) {
        case BlockKind::Buildings:
            return "buildings";
        case BlockKind::Park:
            return "park";
        case BlockKind::Plaza:
            return "plaza";
        case BlockKind::Helipad:
            return "helipad";
        case BlockKind::Ramp:
            return "ramp";
        case BlockKind::Harbour:
            return "harbour";
    }
    return "?";
}

BlockKind kindAt(Vector3 centre) {
    for (int row = 0; row < CityLayout::kBlocks; ++row) {
        for (int col = 0; col < CityLayout::kBlocks; ++col) {
            const Vector3 c = CityLayout::blockCentre(col, row);
            if (std::abs(c.x - centre.x) < 1 && std::abs(c.z - centre.z) < 1)
                return CityLayout::kind(col, row);
        }
    }
    return BlockKind::Harbour;
}

// Metres from `p` to the segment from `a` to `b`, on the ground plane.
float offLine(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 d{b.x - a.x, 0, b.z - a.z}, q{p.x - a.x, 0, p.z - a.z};
    const float t = std::clamp(Vector3::dot(q, d) / std::max(d.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
    return (q - d * t).magnitude();
}

// The gameplay scene with its navigation mesh (not drawn, no traffic) and its passers-by, run
// for a minute at 20 frames a second: every one keeps to the pavements, on the ground, and
// gets round at least one corner; at the corners some cross the road, straight over at the
// crossing, to the next block's pavement.
TEST(GameplayPedestrians, WalkRoundTheBlocksOnThePavementsAndCrossAtTheCorners) {
    HeadlessGame game;
    game.engine().scenes().registerScene("Gameplay", 4, [](World& w) {
        content::GameplaySceneOptions options;
        options.renderers = false;
        options.trafficCars = 0;
        content::buildGameplayScene(w, options);
    });
    game.engine().scenes().activateNow("Gameplay");
    game.step(2);

    std::vector<game::Pedestrian*> walkers = game.world().findObjectsOfType<game::Pedestrian>(true);
    ASSERT_EQ(walkers.size(),
              static_cast<std::size_t>(content::GameplaySceneDefaults::pedestrians));
    struct Track {
        Vector3 last;
        float walked = 0;
        int corners = 0;
        int lastCorner = 0;
        bool offPavement = false;
        bool offCrossing = false;
        float lowest = 1e9f, highest = -1e9f;
        float lowestOnRoad = 1e9f;
        int crossed = 0;
        int ring = -1;
        bool toCross = false;  // at a corner, set to cross
    };
    std::vector<Track> tracks;
    std::map<std::string, int> perKind;
    for (game::Pedestrian* p : walkers) {
        Track t;
        t.last = p->transform().position();
        t.lastCorner = p->nextCorner;
        t.ring = p->ring;
        tracks.push_back(t);
        EXPECT_GE(p->ring, 0);
        ASSERT_NE(p->sidewalks, nullptr);
        ++perKind[kindName(kindAt(p->pavement.centre))];
        const auto* body = p->getComponent<MeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->model, models::person);
        EXPECT_EQ(p->gameObject().layer(), CityLayout::kStreetPropLayer) << "culled like props";
        EXPECT_EQ(p->Emoji.size(), 3u);
        EXPECT_TRUE(p->getComponent<NavMeshAgent>()->isOnNavMesh()) << p->gameObject().name();
    }
    // Every kind of block one can walk round has people; the harbour has none.
    const std::map<std::string, int> expected = {
        {"buildings", 32}, {"park", 5}, {"plaza", 1}, {"helipad", 1}, {"ramp", 1}};
    EXPECT_EQ(perKind, expected);

    // The offer clock's panel slows the game on the way, so the walk is measured in game time.
    const double began = game.engine().time().time();
    constexpr double kFrame = 1.0 / 20;
    for (int f = 0; f < 60 * 40 && game.engine().time().time() - began < 60; ++f) {
        game.step(1, kFrame);
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const game::Pedestrian& p = *walkers[i];
            Track& t = tracks[i];
            const Vector3 at = p.transform().position();
            t.walked += Vector3::distance(at, t.last);
            t.last = at;
            using State = game::Pedestrian::State;
            if (p.state() == State::Crossing) {
                t.offCrossing =
                    t.offCrossing || offLine(at, p.crossing().from, p.crossing().onto) > 0.6f;
                t.lowestOnRoad = std::min(t.lowestOnRoad, at.y);
            } else {
                t.offPavement = t.offPavement || !p.pavement.contains(at, 0.3f);
                t.lowest = std::min(t.lowest, at.y);
            }
            t.highest = std::max(t.highest, at.y);
            if (p.nextCorner != t.lastCorner) {
                ++t.corners;
                t.lastCorner = p.nextCorner;
            }
            t.toCross = t.toCross || p.state() == State::WaitingToCross;
            if (p.ring != t.ring) {
                ++t.crossed;
                EXPECT_EQ(p.pavement.centre, p.sidewalks->ring(p.ring).centre);
                t.ring = p.ring;
            }
            // No traffic: nothing to wait for at the kerb, or to step aside from.
            EXPECT_TRUE(p.state() == State::Walking || p.state() == State::WaitingToCross ||
                        p.state() == State::Crossing)
                << p.gameObject().name();
        }
    }
    const auto seconds = static_cast<float>(game.engine().time().time() - began);
    ASSERT_GE(seconds, 60);
    int crossings = 0;
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        const game::Pedestrian& p = *walkers[i];
        const Track& t = tracks[i];
        SCOPED_TRACE(p.gameObject().name() + " on a " + kindName(kindAt(p.pavement.centre)) +
                     " block");
        EXPECT_FALSE(t.offPavement);
        EXPECT_FALSE(t.offCrossing);
        EXPECT_TRUE(t.corners >= 1 || t.toCross) << "got round a corner, or to cross there";
        // At a walk all along, a little brisker over the road.
        EXPECT_GT(t.walked, seconds * game::Pedestrian::kWalkSpeed - 4);
        EXPECT_LT(t.walked, seconds * game::Pedestrian::kCrossSpeed + 4);
        EXPECT_GT(t.lowest, 0) << "on the pavement, not under it";
        if (t.lowestOnRoad < 1e9f) {
            EXPECT_GT(t.lowestOnRoad, -0.05f) << "on the road, not under it";
        }
        EXPECT_LT(t.highest, 0.6f) << "not up on a roof";
        crossings += t.crossed;
    }
    EXPECT_GE(crossings, 8) << "some cross the roads";
}

}  // namespace
}  // namespace bl::test
