/*
 * Parses marked-up strings and checks the styled runs that come back, then the plain text left
 * once the tags that were understood are taken out. Sizes are relative to the base size passed as
 * the second argument. The malformed strings raise no error; their tags are either shown or
 * dropped.
 */
#include <gtest/gtest.h>

#include "app/ui/rich_text.h"

namespace bl::app {
namespace {

TEST(RichText, PlainTextIsOneRun) {
    auto runs = RichText::parse("Mission failed", 28);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "Mission failed");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_FALSE(runs[0].color.has_value());
}

TEST(RichText, TagsStyleTheirRunsAndNest) {
    // Closing the colour leaves the bold open, so " cash" forms a run of its own, bold but
    // uncoloured.
    auto runs = RichText::parse("Earn <b><color=#ffcc00>500</color> cash</b> now", 20);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Earn ");
    EXPECT_EQ(runs[1].text, "500");
    EXPECT_TRUE(runs[1].bold);
    ASSERT_TRUE(runs[1].color.has_value());
    EXPECT_EQ(*runs[1].color, Color::hex(0xffcc00));
    EXPECT_EQ(runs[2].text, " cash");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_FALSE(runs[2].color.has_value());
    EXPECT_EQ(runs[3].text, " now");
    EXPECT_FALSE(runs[3].bold);
}

TEST(RichText, SizeAndAlphaAndNamedColours) {
    auto runs =
        RichText::parse("<size=40>BIG</size><color=red>r</color><color=#00ff0080>g</color>", 20);
    ASSERT_EQ(runs.size(), 3u);
    // 40 over the base size of 20.
    EXPECT_FLOAT_EQ(runs[0].sizeScale, 2);
    EXPECT_EQ(*runs[1].color, Color::red());
    // The last two of the eight hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(runs[2].color->a, 128 / 255.0f, 1e-6);
}

struct Shown {
    const char* name;
    const char* text;
    const char* plain;
};

class Unknown : public ::testing::TestWithParam<Shown> {};

TEST_P(Unknown, TagsAreShownAsWritten) {
    EXPECT_EQ(RichText::plain(GetParam().text), GetParam().plain);
}

// An opening tag with an unreadable value stays in the text, yet its closing tag is dropped like a
// stray one; a tag of unknown name keeps both ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unknown,
    ::testing::Values(Shown{"NotATag", "3 < 4 > 2", "3 < 4 > 2"},
                      Shown{"UnknownTag", "<blink>hi</blink>", "<blink>hi</blink>"},
                      Shown{"BadColour", "<color=#12>x</color>", "<color=#12>x"},
                      Shown{"Unclosed", "<b>bold", "bold"},
                      Shown{"StrayClose", "</b>plain", "plain"},
                      Shown{"BadSize", "<size=big>x</size>", "<size=big>x"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bl::app
