/*
 * Tests the list helpers of Enumerables: picking, removing, adding, searching, converting and
 * shuffling. The helpers are given no generator, so the tests that draw or shuffle create a
 * HeadlessGame first and use the generator of its engine. The plain list tests run without a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random/random.h"
#include "game/state/enumerables.h"
#include "tests/support/headless_game.h"

namespace {

using game::Enumerables;

using bl::test::HeadlessGame;

// An empty list gives the value-initialised element, 0 for int. Neither it nor a single element
// may use up a random number, which would shift later seeded results; three elements cost exactly
// one draw.
TEST(Enumerables, GetRandomOfNoneOrOneElementDrawsNothing) {
    HeadlessGame game;
    auto& random = game.engine().random();
    EXPECT_EQ(Enumerables::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Enumerables::GetRandom(std::vector<std::string>{"only"}), "only");
    EXPECT_EQ(Enumerables::GetRadom(std::vector<int>{7}), 7);
    EXPECT_EQ(random.draws(), 0u);
    int v = Enumerables::GetRandom(std::vector<int>{1, 2, 3});
    EXPECT_TRUE(v >= 1 && v <= 3);
    EXPECT_EQ(random.draws(), 1u);
}

TEST(Enumerables, RemoveTakesTheFirstOccurrencePerValue) {
    EXPECT_EQ(Enumerables::Remove(std::vector<char>{'a', 'b', 'a'}, {'a'}),
              (std::vector<char>{'b', 'a'}));
    // Two 'a' take out both, one each; 'c' is not in the list and is passed over.
    EXPECT_EQ(Enumerables::Remove(std::vector<char>{'a', 'b', 'a'}, {'a', 'a', 'c'}),
              (std::vector<char>{'b'}));
}

TEST(Enumerables, AddFindAndConvert) {
    std::vector<int> v = Enumerables::Add(std::vector<int>{1, 2}, {3, 4});
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Enumerables::Find(v, [](int x) { return x > 2; }), 3);
    EXPECT_EQ(Enumerables::Find(v, [](int x) { return x > 9; }), 0);
    EXPECT_EQ(Enumerables::FindAll(v, [](int x) { return x % 2 == 0; }), (std::vector<int>{2, 4}));
    EXPECT_EQ(Enumerables::ConvertAll(v, [](int x) { return std::to_string(x); }).back(), "4");
    int sum = 0;
    Enumerables::ForEach(v, [&](int x) { sum = sum * 10 + x; });
    EXPECT_EQ(sum, 1234);
}

TEST(Enumerables, ShuffleOfTwoSwapsAboutHalfTheTime) {
    HeadlessGame game;
    game.engine().random().setSeed(2024);
    int swapped = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) {
        std::vector<int> pair{1, 2};
        Enumerables::Shuffle(pair);
        swapped += pair[0] == 2;
    }
    // Over 4000 trials the standard deviation of the share is about 0.008, so 0.03 is wide enough
    // for a fair shuffle yet catches a biased one.
    EXPECT_NEAR(swapped / double(trials), 0.5, 0.03);
    std::vector<int> one{5};
    Enumerables::Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{5}));
}

TEST(Enumerables, ShuffleKeepsEveryElement) {
    HeadlessGame game;
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    Enumerables::Shuffle(v);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
