#include <gtest/gtest.h>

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

// The gameplay scene with its navigation mesh (not drawn, no traffic) and its passers-by, run
// for a minute at 20 frames a second: every one keeps to its own block's pavement, on
// the ground, and gets round at least one corner; the blocks next to the start have two.
TEST(GameplayPedestrians, WalkRoundTheirBlocksOnThePavements) {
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
        float lowest = 1e9f, highest = -1e9f;
    };
    std::vector<Track> tracks;
    std::map<std::string, int> perKind;
    for (game::Pedestrian* p : walkers) {
        tracks.push_back({p->transform().position(), 0, 0, p->nextCorner});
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
            t.offPavement = t.offPavement || !p.pavement.contains(at, 0.5f);
            t.lowest = std::min(t.lowest, at.y);
            t.highest = std::max(t.highest, at.y);
            if (p.nextCorner != t.lastCorner) {
                ++t.corners;
                t.lastCorner = p.nextCorner;
            }
            EXPECT_EQ(p.state(), game::Pedestrian::State::Walking) << p.gameObject().name();
        }
    }
    const auto seconds = static_cast<float>(game.engine().time().time() - began);
    ASSERT_GE(seconds, 60);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        const game::Pedestrian& p = *walkers[i];
        const Track& t = tracks[i];
        SCOPED_TRACE(p.gameObject().name() + " on a " + kindName(kindAt(p.pavement.centre)) +
                     " block");
        EXPECT_FALSE(t.offPavement);
        EXPECT_GE(t.corners, 1) << "got round a corner";
        EXPECT_NEAR(t.walked, seconds * game::Pedestrian::kWalkSpeed, 4) << "at a walk all along";
        EXPECT_GT(t.lowest, 0) << "on the pavement, not under it";
        EXPECT_LT(t.highest, 0.6f) << "not up on a roof";
    }
}

}  // namespace
}  // namespace bl::test
