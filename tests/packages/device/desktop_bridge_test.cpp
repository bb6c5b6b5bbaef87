/*
 * Checks which links a desktop bridge accepts and how it starts outside programs. The calls that
 * open or launch something return an empty string for success and a message for failure, so the
 * tests compare against "".
 */
#include <gtest/gtest.h>

#include "packages/device/desktop_bridge.h"
#include "tests/support/headless_game.h"

namespace {

struct LinkCase {
    const char* name;
    const char* url;
    bool web;
};

class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, OnlyWebLinksAreOpened) {
    EXPECT_EQ(bl::device::isWebLink(GetParam().url), GetParam().web);
}

// The refused links fail in different ways: no host between the slashes, another scheme, or a
// space or line break inside. One starting with a dash could be taken as an option by the program
// that receives it.
INSTANTIATE_TEST_SUITE_P(Device, Links,
                         ::testing::Values(LinkCase{"Https", "https://example.com/privacy", true},
                                           LinkCase{"Http", "http://example.com", true},
                                           LinkCase{"NoHost", "https:///etc/passwd", false},
                                           LinkCase{"File", "file:///etc/passwd", false},
                                           LinkCase{"Option", "--help", false},
                                           LinkCase{"Space", "https://example.com/a b", false},
                                           LinkCase{"NewLine", "https://example.com/\nrm", false},
                                           LinkCase{"Script", "javascript:alert(1)", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopBridge, WithoutProgramsItOnlyLogsWhatItWouldOpen) {
    bl::test::HeadlessGame game;
    // With false the bridge logs the link instead of starting a program, so the test opens nothing
    // on the machine running it.
    bl::device::DesktopBridge bridge(false);
    EXPECT_EQ(bridge.openUrl("https://example.com/"), "");
    EXPECT_TRUE(game.logged("device: would open https://example.com/"));
    EXPECT_EQ(bridge.openWifiSettings(), "");
    EXPECT_NE(bridge.openUrl("ftp://example.com/"), "") << "refused even when not launching";
}

TEST(DesktopBridge, StartsAProgramDetachedAndReportsOneThatCannotStart) {
    // `true` is the standard Unix command that exits at once with success. The list holds the
    // program's name first.
    EXPECT_EQ(bl::device::DesktopBridge::launch({"true"}), "");
    EXPECT_NE(
        bl::device::DesktopBridge::launch({"no-such-program-bluelight"}).find("not installed"),
        std::string::npos);
    // An empty list names no program and is reported as a failure too.
    EXPECT_NE(bl::device::DesktopBridge::launch({}), "");
}

}  // namespace
