#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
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

}  // namespace
}  // namespace bl
