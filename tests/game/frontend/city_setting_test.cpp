#include "game/frontend/city_setting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/scenes/scene_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_lighting.h"
#include "game/gameplay/day_night_cycle.h"
#include "game/state/keys.h"
#include "tests/game/frontend/front_end_fixture.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {
namespace {

using game::DayNightCycle;

constexpr const char* kButtons[5] = {"CityDawn", "CityNoon", "CityDusk", "CityNight", "CityRain"};
constexpr int kNothing = -1000000;

// Which marks a row shows, dawn to rain, as "D N . . R".
template <class Game>
std::string marks(Game& game, const std::string& row) {
    std::string out;
    const char* letters = "DNUTR";
    for (int i = 0; i < 5; ++i) {
        if (!out.empty()) out += ' ';
        out += game.object(row + kButtons[i] + "/Mark").activeSelf() ? letters[i] : '.';
    }
    return out;
}

struct Saved {
    const char* name;
    int hour;  // kNothing: nothing saved
    int rain;
    const char* marks;
};

void PrintTo(const Saved& c, std::ostream* os) {
    *os << c.name;
}

class CityRowMarks : public ::testing::TestWithParam<Saved> {};

// The row in the city's settings panel shows what the city started from.
TEST_P(CityRowMarks, ShowTheSavedHourAndWeather) {
    const Saved& c = GetParam();
    HeadlessGame game;
    GameplayScene scene(game);
    if (c.hour != kNothing) scene.store().setInt(Keys::TimeOfDay, c.hour);
    scene.store().setInt(Keys::Rain, c.rain);
    scene.build();
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    ASSERT_TRUE(game.click("GameDialogues/PauseMenu/Box/SettingsButton"));
    EXPECT_EQ(marks(game, "GameDialogues/SettingsPanel/Box/"), c.marks);
}

INSTANTIATE_TEST_SUITE_P(CitySetting, CityRowMarks,
                         ::testing::Values(Saved{"NothingSavedIsNoon", kNothing, 0, ". N . . ."},
                                           Saved{"Dawn", 6 * 60 + 30, 0, "D . . . ."},
                                           Saved{"DuskInTheRain", 18 * 60 + 45, 1, ". . U . R"},
                                           Saved{"Night", 22 * 60 + 30, 0, ". . . T ."},
                                           Saved{"AnHourFromTheCommandLine", 14 * 60 + 10, 0,
                                                 ". . . . ."},
                                           Saved{"OutOfRangeIsNoon", 5000, 0, ". N . . ."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each press in the city, step by step: what is saved, the running clock and the sky, the
// lamps' pools, the rain, and the marks.
TEST(CitySetting, APressInTheCitySavesItAndChangesTheCityAtOnce) {
    HeadlessGame game;
    GameplayScene scene(game);
    scene.build();
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    ASSERT_TRUE(game.click("GameDialogues/PauseMenu/Box/SettingsButton"));
    auto& cycle = *scene.object("DayNight").getComponent<DayNightCycle>();
    auto& sky = *scene.object("Lighting").getComponent<SceneLighting>();
    struct Step {
        const char* press;
        int hour;  // saved
        int rain;  // saved
        bool lamps, raining;
        const char* marks;
    };
    const Step steps[] = {
        {"CityNight", 22 * 60 + 30, 0, true, false, ". . . T ."},
        {"CityRain", 22 * 60 + 30, 1, true, true, ". . . T R"},
        {"CityNoon", 12 * 60, 1, false, true, ". N . . R"},
        {"CityRain", 12 * 60, 0, false, false, ". N . . ."},
        {"CityDusk", 18 * 60 + 45, 0, true, false, ". . U . ."},
        {"CityDawn", 6 * 60 + 30, 0, false, false, "D . . . ."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        ASSERT_TRUE(game.click(std::string("GameDialogues/SettingsPanel/Box/") + s.press));
        EXPECT_EQ(scene.store().getInt(Keys::TimeOfDay), s.hour);
        EXPECT_EQ(scene.store().getInt(Keys::Rain), s.rain);
        EXPECT_NEAR(cycle.timeOfDay, s.hour, 1e-3);
        EXPECT_EQ(cycle.raining, s.raining);
        const DayNightCycle::Look look =
            DayNightCycle::lookAt(static_cast<float>(s.hour), s.raining);
        EXPECT_NEAR(sky.sky.b, look.sky.b, 1e-3f) << "the sky of the new hour";
        EXPECT_EQ(scene.active("LampLight"), s.lamps);
        EXPECT_EQ(scene.active("DayNight/Rain"), s.raining);
        EXPECT_EQ(scene.object("DayNight/Rain").getComponent<ParticleSystem>()->isPlaying(),
                  s.raining);
        EXPECT_EQ(marks(game, "GameDialogues/SettingsPanel/Box/"), s.marks);
    }
    // The game stays paused under the panel: the clock holds at the chosen hour.
    game.step(120);
    EXPECT_NEAR(cycle.timeOfDay, 6 * 60 + 30, 1e-3);
}

TEST(CitySetting, TheMainMenusRowSavesForTheNextGame) {
    FrontEndGame game;
    content::registerScenes(game.engine().scenes());
    game.engine().scenes().activateNow("MainMenu");
    game.step(2);
    // Saved while the panel is put away (by the command line, the city's own row), it shows
    // when the panel opens. The daily reward greets a first start; the settings are opened
    // over it here.
    game.engine().store().setInt(Keys::TimeOfDay, 22 * 60 + 30);
    game.object("SettingDialogue").setActive(true);
    game.step(1);
    EXPECT_EQ(marks(game, "SettingDialogue/Panel/"), ". . . T .");
    ASSERT_TRUE(game.click("SettingDialogue/Panel/CityDusk"));
    ASSERT_TRUE(game.click("SettingDialogue/Panel/CityRain"));
    EXPECT_EQ(game.engine().store().getInt(Keys::TimeOfDay), 18 * 60 + 45);
    EXPECT_EQ(game.engine().store().getInt(Keys::Rain), 1);
    EXPECT_EQ(marks(game, "SettingDialogue/Panel/"), ". . U . R");
}

}  // namespace
}  // namespace bl::test
