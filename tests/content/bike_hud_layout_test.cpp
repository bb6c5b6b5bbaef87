#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/drawn_rects.h"

namespace bl::test {
namespace {

struct Screen {
    const char* name;
    float width, height;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

// A part of the HUD as drawn: the rectangle that holds it and everything of it that is drawn
// (a count badge standing out of its button's corner included).
struct Part {
    std::string name;
    Rect rect;
};

class BikeHudLayout : public InGameplay, public ::testing::WithParamInterface<Screen> {
  protected:
    UiSystem& ui() { return game.engine().ui(); }

    // The shown children of the object at `path`, each as one part.
    void partsOf(std::string_view path, std::vector<Part>& out) {
        for (const Transform* c : scene.object(path).transform().children()) {
            if (auto r = drawnRect(ui(), c->gameObject()))
                out.push_back({c->gameObject().name(), *r});
        }
    }
};

// Riding in free roam with the "slow down" message up: every part of the motorbike's page
// stands apart from the others, from the top bar and from the corner minimap, and all of it is
// on the screen. (In a mission the get-off button is put away and the mission's clock, box and
// meter take the left column: the mission HUD's layout test rides that page.)
TEST_P(BikeHudLayout, NothingOverlapsOnTheScreen) {
    const Screen& s = GetParam();
    scene.enterBike();
    game.step(2);
    ASSERT_TRUE(gc->OnBike());
    gc->BikeSpeedExit->setActive(true);
    ui().setScreenSize({s.width, s.height});

    std::vector<Part> parts;
    partsOf("VehicleHud/BikeCanvas", parts);
    const std::size_t bikeParts = parts.size();
    partsOf("TopHud", parts);
    ASSERT_GE(bikeParts, 15u);
    const std::vector<std::string> expected = {
        "ExitBikeButton",  "Speedometer",     "BikeHealthBar",  "FuelBar",
        "SteerLeft",       "SteerRight",      "BikeRampButton", "BikeSpikeStripButton",
        "BikeResetButton", "BikeSirenButton", "Throttle",       "Brake",
        "BikeNitroButton", "BikeJumpButton",  "BikeSpeedExit",  "Cash",
        "PauseButton",     "ObjectiveBox",    "MinimapHud"};
    for (const std::string& name : expected) {
        EXPECT_TRUE(
            std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.name == name; }))
            << name << " is not shown";
    }
    for (const Part& p : parts) {
        EXPECT_NE(p.name, "ResetButton") << "the bike has a reset of its own";
        EXPECT_GE(p.rect.x, 0) << p.name << " " << show(p.rect);
        EXPECT_GE(p.rect.y, 0) << p.name << " " << show(p.rect);
        EXPECT_LE(p.rect.x + p.rect.width, s.width) << p.name << " " << show(p.rect);
        EXPECT_LE(p.rect.y + p.rect.height, s.height) << p.name << " " << show(p.rect);
    }
    // The bike's parts against each other and against the top bar's (whose own places are the
    // top bar's affair).
    for (std::size_t i = 0; i < bikeParts; ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(overlap(parts[i].rect, parts[j].rect))
                << parts[i].name << " " << show(parts[i].rect) << " overlaps " << parts[j].name
                << " " << show(parts[j].rect);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Content, BikeHudLayout,
                         ::testing::Values(Screen{"Wide", 1920, 1080},
                                           Screen{"FourThree", 1024, 768},
                                           Screen{"Upright", 1080, 1920},
                                           Screen{"SmallWide", 1280, 720},
                                           Screen{"UprightSmall", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
