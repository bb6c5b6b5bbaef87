#include <gtest/gtest.h>

#include <string>

#include "engine/render/graphics_settings.h"

namespace bl {
namespace {

// The player's graphics level against the device's budget (the sun's shadows allowed by its
// memory tier, the cameras' far clip): where both touch one setting the lower wins. Low sees
// 250 m at most, lights everything at its vertices and draws whatever moves with coarse meshes;
// the other levels see as far as the camera and light paint, glass and lamps per pixel.
TEST(GraphicsBudget, TheLowerOfTheLevelAndTheBudgetWins) {
    struct Case {
        const char* level;
        bool sunShadows;
        float farClip;
        bool shadows;
        bool soft;
        bool onScenery;
        int mapSize;
        float distance;
        float seen;  // how far the frame draws
        bool light;  // paint, glass and lamps lit at their vertices; moving things coarse
    };
    const Case cases[] = {
        {"High", true, 1000, true, true, true, 1024, 90, 1000, false},
        {"High", false, 1000, false, false, false, 0, 0, 1000, false},
        {"High", true, 60, true, true, true, 1024, 60, 60, false},
        {"Medium", true, 1000, true, false, false, 1024, 45, 1000, false},
        {"Medium", true, 45, true, false, false, 1024, 45, 45, false},
        {"Medium", false, 1000, false, false, false, 0, 0, 1000, false},
        {"Low", true, 1000, false, false, false, 0, 0, 250, true},
        {"Low", true, 251, false, false, false, 0, 0, 250, true},
        {"Low", true, 249, false, false, false, 0, 0, 249, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.sunShadows ? " sun" : " no sun") + " far " +
                     std::to_string(c.farClip));
        const GraphicsSettings level = *GraphicsSettings::forLevel(c.level);
        const GraphicsSettings frame = level.limitedBy(c.sunShadows, c.farClip);
        EXPECT_EQ(frame.shadows, c.shadows);
        EXPECT_EQ(frame.softShadows, c.soft);
        EXPECT_EQ(frame.shadowsOnScenery, c.onScenery);
        EXPECT_EQ(frame.shadowMapSize, c.mapSize);
        EXPECT_FLOAT_EQ(frame.shadowDistance, c.distance);
        EXPECT_FLOAT_EQ(level.seenTo(c.farClip), c.seen);
        EXPECT_FLOAT_EQ(frame.drawDistance, c.seen);
        EXPECT_EQ(frame.vertexLit, c.light) << "the budget leaves it";
        EXPECT_EQ(frame.coarseModels, c.light) << "the budget leaves it";
        EXPECT_FLOAT_EQ(frame.particleDensity, level.particleDensity) << "the budget leaves it";
    }
}

}  // namespace
}  // namespace bl
