/*
 * Feeds made-up keyboard, button, mouse and sensor events to Input and checks what a frame then
 * reads. Events gather between frames and beginFrame turns them into the held, down and up values
 * of the next frame. The replay cases feed one Input, copy its state to a second and compare the
 * two as strings frame by frame. The last test takes a key press away during a frame and checks
 * what remains of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace bl {
namespace {

using Feed = std::function<void(Input&)>;

// What the scripts can read of one frame's input.
std::string reading(const Input& in) {
    // Packs the frame into one string so that a mismatch shows every value at once: held, down and
    // up digits for the key, the button and the mouse button in turn, then five numbers. A frame
    // in which E goes down and stays down begins with "110".
    std::string r;
    auto flag = [&](bool b) { r += b ? '1' : '0'; };
    flag(in.getKey(Key::E));
    flag(in.getKeyDown(Key::E));
    flag(in.getKeyUp(Key::E));
    flag(in.getButton("Fire2"));
    flag(in.getButtonDown("Fire2"));
    flag(in.getButtonUp("Fire2"));
    flag(in.getMouseButton(0));
    flag(in.getMouseButtonDown(0));
    flag(in.getMouseButtonUp(0));
    for (float v : {in.getAxis("Horizontal"), in.getAxis("Mouse X"),
                    in.getAxis("Mouse ScrollWheel"), in.mousePosition().x, in.acceleration().z}) {
        r += ' ';
        r += std::to_string(v);
    }
    return r;
}

struct FeedCase {
    const char* name;
    // One entry makes one frame; several events inside one entry therefore all fall between the
    // same two frames.
    std::vector<Feed> frames;  // what is fed before each frame
};

void PrintTo(const FeedCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayedInput : public ::testing::TestWithParam<FeedCase> {};

// Input fed to one Input, carried by state() and applyState() to another, reads the same there
// frame by frame: this is how a recording replays.
TEST_P(ReplayedInput, ReadsAsItWasFed) {
    Input fed, replayed;
    int frame = 0;
    for (const Feed& feed : GetParam().frames) {
        feed(fed);
        // The state is carried over after feeding and before either beginFrame, so it holds what
        // has gathered for the coming frame. Both sides then begin the frame for themselves and
        // have to work out the same edges.
        replayed.applyState(fed.state());
        fed.beginFrame();
        replayed.beginFrame();
        EXPECT_EQ(reading(replayed), reading(fed)) << "frame " << frame;
        ++frame;
    }
}

// An empty feed gives a frame without new events, which shows whether edges die away and held
// values last equally on both sides.
const Feed nothing = [](Input&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayedInput,
    ::testing::Values(FeedCase{"KeyTappedBetweenFrames",
                               {[](Input& in) {
                                    // The key is up again before the frame begins, so its final
                                    // position alone would hide the tap; the carried state has to
                                    // tell of the press as well.
                                    in.setKey(Key::E, true);
                                    in.setKey(Key::E, false);
                                },
                                nothing}},
                      FeedCase{"KeyHeldThenLetGo",
                               {[](Input& in) { in.setKey(Key::E, true); }, nothing,
                                [](Input& in) { in.setKey(Key::E, false); }, nothing}},
                      FeedCase{"KeyLetGoAndPressedAgainBetweenFrames",
                               {[](Input& in) { in.setKey(Key::E, true); },
                                [](Input& in) {
                                    // The key ends as it began, held down, and just the edges in
                                    // between tell this frame from one in which nothing happened.
                                    in.setKey(Key::E, false);
                                    in.setKey(Key::E, true);
                                },
                                nothing}},
                      FeedCase{"ButtonHeldAcrossFramesShowsNoEdge",
                               {[](Input& in) { in.setButton("Fire2", true); }, nothing, nothing,
                                [](Input& in) { in.setButton("Fire2", false); }, nothing}},
                      FeedCase{"ButtonTappedBetweenFrames",
                               {[](Input& in) {
                                    in.setButton("Fire2", true);
                                    in.setButton("Fire2", false);
                                },
                                nothing}},
                      FeedCase{"MouseButtonTappedBetweenFrames",
                               {[](Input& in) {
                                    in.setMouseButton(0, true);
                                    in.setMouseButton(0, false);
                                },
                                nothing}},
                      FeedCase{"PointerMovesAndScrolls",
                               {[](Input& in) {
                                    // The position is set outright while the movement and the
                                    // scroll are added up, so the empty frame that follows also
                                    // compares what is left of each.
                                    in.setMousePosition({640, 360});
                                    in.addMouseDelta({3, -1}, 2);
                                },
                                nothing}},
                      FeedCase{"StickPushedAndLetGo",
                               {[](Input& in) { in.setAxis("Horizontal", 0.5f); }, nothing,
                                [](Input& in) { in.setAxis("Horizontal", 0); }}},
                      FeedCase{"DeviceTilted", {[](Input& in) {
                                   in.setAcceleration({0.2f, -0.9f, 0.3f});
                               }}}),
    [](const auto& info) { return info.param.name; });

// A screen that answers a press takes it for the rest of the frame: the key and the buttons it
// drives no longer read as pressed, held keys stay held, and the next press is seen again.
TEST(UsedKey, TakesThePressForTheRestOfTheFrameOnly) {
    struct Case {
        const char* name;
        Key fed;       // pressed before the frame
        Key used;      // taken during it
        bool keyDown;  // Key::Enter reads as pressed afterwards
        bool jumpDown;
    };
    const Case cases[] = {
        {"the key and its button", Key::Enter, Key::Enter, false, false},
        {"another key is left alone", Key::Enter, Key::Escape, true, true},
        {"a key not pressed this frame", Key::None, Key::Enter, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        // Binding twice gives "Jump" two keys. Space is not pressed in these cases, so the button
        // follows Enter, and taking Enter's press has to take the button's press with it.
        in.bindButton("Jump", Key::Enter);
        in.bindButton("Jump", Key::Space);
        // In the last case Key::None means that no real key goes down. Taking Enter then finds no
        // press to take, and this must not be held against the press made later.
        in.setKey(c.fed, true);
        in.beginFrame();
        // Called after beginFrame, because it takes a press out of the frame that is already under
        // way.
        in.useKeyDown(c.used);
        EXPECT_EQ(in.getKeyDown(Key::Enter), c.keyDown);
        EXPECT_EQ(in.getButtonDown("Jump"), c.jumpDown);
        EXPECT_EQ(in.getKey(Key::Enter), c.fed == Key::Enter) << "held keys stay held";
        EXPECT_EQ(in.getButton("Jump"), c.fed == Key::Enter);
        // Letting go and passing a frame makes the Enter press below a fresh one and not the
        // continuation of a held key.
        in.setKey(c.fed, false);
        in.beginFrame();
        in.setKey(Key::Enter, true);
        in.beginFrame();
        EXPECT_TRUE(in.getKeyDown(Key::Enter)) << "the next press is seen";
        EXPECT_TRUE(in.getButtonDown("Jump"));
    }
}

}  // namespace
}  // namespace bl
