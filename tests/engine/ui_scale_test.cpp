#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/aspect_place.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace bl {
namespace {

// A canvas laid out on 1280x720 scales to the screen by width and height half each; one that
// expands scales by the shorter side, so its whole layout stays in view at any aspect.
TEST(UiScale, ExpandKeepsTheWholeLayoutInView) {
    struct Case {
        float width, height;
        bool expand;
        float scale;
        float canvasWidth;  // the canvas units across the screen
    };
    const Case cases[] = {
        {1280, 720, false, 1, 1280},           {1280, 720, true, 1, 1280},
        {1920, 1080, true, 1.5f, 1280},        {1024, 768, true, 0.8f, 1280},
        {720, 1280, true, 0.5625f, 1280},      {720, 1280, false, 1, 720},
        {1024, 768, false, 0.92376f, 1108.5f},
    };
    Engine engine;
    Canvas& canvas = engine.world().createObject("Canvas").addComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.expand ? " expand" : ""));
        canvas.expand = c.expand;
        engine.ui().setScreenSize({c.width, c.height});
        EXPECT_NEAR(engine.ui().scale(canvas), c.scale, 1e-4);
        const float scale = engine.ui().scale(canvas);
        EXPECT_NEAR(c.width / scale, c.canvasWidth, 0.5f);
        if (c.expand) {
            EXPECT_GE(c.height / scale + 0.5f, 720) << "the whole height is in view";
        }
    }
}

// A canvas's top inset (kept for a banner) moves what hangs from its top edge down by the inset,
// what hangs from a quarter of the way down by half of it, and nothing at or below the middle;
// a layer stretched over the canvas loses the inset at its top; children move with their
// parents.
TEST(UiScale, ATopInsetMovesTheTopOfTheCanvasDown) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax;
        float drop;    // of the rectangle's top
        float shrink;  // of its height
    };
    const Case cases[] = {
        {"top left", {0, 0}, {0, 0}, 60, 0},
        {"top right", {1, 0}, {1, 0}, 60, 0},
        {"a quarter down", {0.5f, 0.25f}, {0.5f, 0.25f}, 30, 0},
        {"the middle", {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 0},
        {"the bottom", {0, 1}, {0, 1}, 0, 0},
        {"stretched over it", {0, 0}, {1, 1}, 60, 60},
    };
    Engine engine;
    engine.ui().setScreenSize({720, 1280});
    GameObject& root = engine.world().createObject("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();
    root.addComponent<RectTransform>().stretch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = engine.world().createObject("Part", &root.transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.anchorMin;
        rt.size = {40, 20};
        GameObject& child = engine.world().createObject("Child", &o.transform());
        child.addComponent<RectTransform>().place({0, 0}, {5, 5}, {10, 10});
        canvas.topInset = 0;
        const Rect before = engine.ui().screenRect(rt);
        const Rect childBefore = engine.ui().screenRect(*child.getComponent<RectTransform>());
        canvas.topInset = 60;
        const Rect after = engine.ui().screenRect(rt);
        EXPECT_NEAR(after.y - before.y, c.drop, 1e-3f);
        EXPECT_NEAR(before.height - after.height, c.shrink, 1e-3f);
        EXPECT_EQ(after.x, before.x);
        EXPECT_NEAR(engine.ui().screenRect(*child.getComponent<RectTransform>()).y - childBefore.y,
                    c.drop, 1e-3f)
            << "the child moves with it";
        engine.world().destroy(o);
    }
}

// A rectangle with a place of its own for an upright screen takes it there, and its own place
// back when the screen lies again.
TEST(UiScale, AnUprightScreenGivesARectangleItsOtherPlace) {
    Engine engine;
    GameObject& root = engine.world().createObject("Canvas");
    root.addComponent<Canvas>();
    root.addComponent<RectTransform>().stretch();
    GameObject& o = engine.world().createObject("Button", &root.transform());
    auto& rt = o.addComponent<RectTransform>();
    rt.place({0.5f, 0.5f}, {400, 40}, {260, 96});
    o.addComponent<AspectPlace>().position = {130, 338};
    struct Case {
        Vector2 screen;
        Vector2 position;
    };
    for (const Case& c : {Case{{1280, 720}, {400, 40}}, Case{{720, 1280}, {130, 338}},
                          Case{{1080, 1920}, {130, 338}}, Case{{1920, 1080}, {400, 40}}}) {
        engine.ui().setScreenSize(c.screen);
        engine.step(1.0 / 60);
        EXPECT_EQ(rt.position, c.position) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(rt.size, (Vector2{260, 96}));
        EXPECT_EQ(rt.pivot, (Vector2{0.5f, 0.5f}));
    }
}

}  // namespace
}  // namespace bl
