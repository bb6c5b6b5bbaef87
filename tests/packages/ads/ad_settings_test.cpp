/*
 * Checks how ad settings are read from a JSON file and how the answers drawn from them are handed
 * out. The file cases put an ads.json in a temporary directory of their own, call loadOrCreate,
 * and mostly compare the result with a default-built AdSettings, so they need not repeat what the
 * defaults are. The answer cases use no file: they fill an AdSettings in code and question
 * AdAnswers directly, first with queued words, then with seeded random draws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "packages/ads/ad_answers.h"
#include "packages/ads/ad_settings.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using bl::ads::AdFormat;
using bl::ads::AdSettings;
using bl::net::Json;

class SettingsFile : public ::testing::Test {
  protected:
    bl::test::HeadlessGame game;  // its log receives the warnings
    fs::path dir =
        fs::temp_directory_path() /
        ("bl-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Must stay below dir: members initialise in declaration order, and this path is built from
    // that one.
    fs::path file = dir / "ads.json";
    // Also clears what an aborted run left behind. The directory is not created here, so the case
    // without a file starts without its parent directory too.
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SettingsFile, IsCreatedWithTheDefaultsWhenAbsent) {
    AdSettings s = AdSettings::loadOrCreate(file);
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(Json::parse(text.str()), AdSettings().toJson());
    EXPECT_EQ(s.loadLatency, AdSettings().loadLatency);
}

TEST_F(SettingsFile, ABrokenFileIsLoggedAndTheDefaultsAreUsed) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(file) << "{\"fill\": ";
    AdSettings s = AdSettings::loadOrCreate(file);
    EXPECT_TRUE(game.logged("is not valid JSON"));
    EXPECT_EQ(s.toJson(), AdSettings().toJson());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"fill\": ") << "left for the player to mend";
}

TEST_F(SettingsFile, ValuesAreReadAndBadOnesKeepTheirDefault) {
    fs::create_directories(dir);
    std::ofstream(file) << R"({"fill": {"rewarded": 0.25, "interstitial": 7, "video": 1},
                              "load_latency": 2, "show_seconds": "long", "close_early": true,
                              "colour": "red"})";
    AdSettings s = AdSettings::loadOrCreate(file);
    EXPECT_EQ(s.fillOf(AdFormat::Rewarded), 0.25);
    EXPECT_EQ(s.fillOf(AdFormat::Interstitial), AdSettings().fillOf(AdFormat::Interstitial));
    EXPECT_EQ(s.loadLatency, 2);
    EXPECT_EQ(s.showSeconds, AdSettings().showSeconds);
    EXPECT_TRUE(s.closeEarly);
    EXPECT_TRUE(game.logged("fill of interstitial must be a number from 0 to 1; got 7"));
    EXPECT_TRUE(game.logged("unknown ad format \"video\""));
    EXPECT_TRUE(game.logged("\"show_seconds\" must be a number"));
    EXPECT_TRUE(game.logged("unknown setting \"colour\""));
}

TEST(AdAnswers, QueuedAnswersComeFirstAndInOrder) {
    AdSettings s;
    s.setFill(1);
    bl::ads::AdAnswers answers(s);
    EXPECT_TRUE(answers.queue("nofill"));
    EXPECT_TRUE(answers.queue("fill"));
    EXPECT_TRUE(answers.queue("close-early"));
    EXPECT_FALSE(answers.queue("maybe"));
    // Had the banner used up the queued "nofill", this would be false and the two loads below
    // would each get the wrong answer.
    EXPECT_TRUE(answers.nextLoadFills(AdFormat::Banner)) << "banners never take a queued answer";
    EXPECT_FALSE(answers.nextLoadFills(AdFormat::Rewarded));
    EXPECT_TRUE(answers.nextLoadFills(AdFormat::Interstitial));
    EXPECT_TRUE(answers.nextShowClosesEarly());
    EXPECT_FALSE(answers.nextShowClosesEarly());
}

TEST(AdAnswers, FillRatesDrawTheSameWayForTheSameSeed) {
    AdSettings s;
    s.setFill(0.5);
    bl::ads::AdAnswers a(s, 42), b(s, 42);
    int fills = 0;
    for (int i = 0; i < 400; ++i) {
        bool x = a.nextLoadFills(AdFormat::Interstitial);
        EXPECT_EQ(x, b.nextLoadFills(AdFormat::Interstitial));
        fills += x;
    }
    // 400 draws at 0.5 average 200 with a standard deviation of 10, so the bounds lie five
    // deviations out.
    EXPECT_GT(fills, 150);
    EXPECT_LT(fills, 250);
    s.setFill(0);
    bl::ads::AdAnswers never(s);
    EXPECT_FALSE(never.nextLoadFills(AdFormat::AppOpen));
}

}  // namespace
