/*
 * Runs the city scenario in a new headless game each time and compares hashes of the final body
 * poses to prove it repeatable.
 */
#include <gtest/gtest.h>

#include "content/city/city_scenario.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "packages/traffic/traffic.h"
#include "tests/support/headless_game.h"

namespace content {
namespace {

std::uint64_t run(int frames) {
    bl::test::HeadlessGame game;
    setUpCityScenario(game.engine());
    runCityScenario(game.engine(), frames);
    EXPECT_EQ(bl::traffic::Traffic::of(game.engine()).cars().size(), 40u);
    EXPECT_EQ(bl::PhysicsWorld::of(game.engine()).bodyCount(), 51);
    return bodyPoseHash(game.world());
}

TEST(CityScenario, SameInputsGiveTheSamePosesBitForBit) {
    const std::uint64_t first = run(400);
    const std::uint64_t second = run(400);
    EXPECT_EQ(first, second);
    // One more frame must change the hash; a hash blind to movement would pass the check above.
    EXPECT_NE(first, run(401));
}

}  // namespace
}  // namespace content
