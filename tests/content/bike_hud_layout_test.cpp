#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/game/gameplay/gameplay_fixture.h"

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

    // The union of the drawn rectangles of `o` and its shown children.
    std::optional<Rect> drawn(const GameObject& o) {
        if (!o.activeInHierarchy()) return std::nullopt;
        std::optional<Rect> out;
        auto grow = [&](Rect r) {
            if (!out) {
                out = r;
                return;
            }
            const float x0 = std::min(out->x, r.x), y0 = std::min(out->y, r.y);
            const float x1 = std::max(out->x + out->width, r.x + r.width);
            const float y1 = std::max(out->y + out->height, r.y + r.height);
            *out = {x0, y0, x1 - x0, y1 - y0};
        };
        const auto* rt = o.getComponent<RectTransform>();
        if (rt && o.getComponent<Graphic>()) grow(ui().screenRect(*rt));
        for (const Transform* c : o.transform().children()) {
            if (auto r = drawn(c->gameObject())) grow(*r);
        }
        return out;
    }
    // The shown children of the object at `path`, each as one part.
    void partsOf(std::string_view path, std::vector<Part>& out) {
        for (const Transform* c : scene.object(path).transform().children()) {
            if (auto r = drawn(c->gameObject())) out.push_back({c->gameObject().name(), *r});
        }
    }
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string show(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.width)) +
           "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

// Riding in a mission (its clock shown) with the "slow down" message up: every part of the
// motorbike's page stands apart from the others, from the top bar and from the corner minimap,
// and all of it is on the screen.
TEST_P(BikeHudLayout, NothingOverlapsOnTheScreen) {
    const Screen& s = GetParam();
    scene.enterBike();
    game.step(2);
    ASSERT_TRUE(gc->OnBike());
    gc->Game_Elements.Timer->setActive(true);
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
        "PauseButton",     "Timer",           "ObjectiveBox",   "MinimapHud"};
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
