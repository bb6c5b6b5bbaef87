/*
 * Feeds hand-made SDL events through InputMapper and checks what the engine's Input and the
 * widgets make of them. The helpers build one event apiece; frame() hands a batch to the mapper
 * and then steps the game once, so events in one call share a frame and separate calls fall in
 * separate frames. Mapping covers keys, pads and the mouse, and Widgets adds a canvas with a
 * button for clicks, touches, sliders, text fields and lists. Positions come from the widgets' own
 * screen rectangles, mostly, so a test follows the layout.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/input/input_mapper.h"
#include "app/input/key_map.h"
#include "content/ui/ui_kit.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

using app::InputMapper;

SDL_Event key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// SDL axis values run from -32768 to 32767, with negative meaning left or up on a stick; triggers
// run from 0 to 32767.
SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// A non-default `which` lets a test pose as the mouse SDL makes up from a touch, marked
// SDL_TOUCH_MOUSEID. Fractions of the position are cut off, as SDL mouse events carry whole
// numbers.
SDL_Event mouseButton(Vector2 at, bool down, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    return e;
}

// SDL reports position and movement separately, so the caller must pass a `by` that suits `at`.
// Positive y points down in both.
SDL_Event mouseMove(Vector2 at, Vector2 by) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    e.motion.xrel = static_cast<Sint32>(by.x);
    e.motion.yrel = static_cast<Sint32>(by.y);
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not pixels. The finger id is
// fixed so that a down and a later up belong to the same finger.
SDL_Event finger(Uint32 type, Vector2 normalised) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    return e;
}

class Mapping : public ::testing::Test {
  protected:
    HeadlessGame game;
    // Must stay declared after `game`: members are built in order, and the mapper takes the game's
    // engine.
    InputMapper mapper{game.engine()};
    Input& input() { return game.engine().input(); }
    void send(const SDL_Event& e) { mapper.handle(e); }
    // Feeds the events, then runs a frame so the engine sees them.
    void frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            send(e);
        // One step for the whole batch; one-frame states such as getKeyDown have to be read before
        // the next call.
        game.step();
    }
    Rect rectOf(GameObject& o) {
        return game.engine().ui().screenRect(*o.getComponent<RectTransform>());
    }
};

TEST_F(Mapping, KeysMoveTheAxesWhileHeld) {
    frame({key(SDL_SCANCODE_D, true)});
    EXPECT_EQ(input().getAxis("Horizontal"), 1);
    frame({key(SDL_SCANCODE_UP, true)});
    EXPECT_EQ(input().getAxis("Vertical"), 1);
    // Both releases arrive in one frame, and each axis must fall straight back to 0 without
    // easing.
    frame({key(SDL_SCANCODE_D, false), key(SDL_SCANCODE_UP, false)});
    EXPECT_EQ(input().getAxis("Horizontal"), 0);
    EXPECT_EQ(input().getAxis("Vertical"), 0);
}

// The key is already up when the frame runs, so reading just the held state would lose the tap.
TEST_F(Mapping, AKeyTappedBetweenFramesStillCounts) {
    frame({key(SDL_SCANCODE_E, true), key(SDL_SCANCODE_E, false)});
    EXPECT_TRUE(input().getKeyDown(Key::E));
}

struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    Key key;
};

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, ReachTheGameAsItsKeys) {
    EXPECT_EQ(app::keyFromScancode(GetParam().scancode), GetParam().key);
}

// Keypad Enter shares Key::Enter with the main one, and a scancode the game has no use for comes
// out as Key::None instead of some other key.
INSTANTIATE_TEST_SUITE_P(Cases, KeyNames,
                         ::testing::Values(KeyCase{"Letter", SDL_SCANCODE_W, Key::W},
                                           KeyCase{"DigitOne", SDL_SCANCODE_1, Key::Digit1},
                                           KeyCase{"DigitZero", SDL_SCANCODE_0, Key::Digit0},
                                           KeyCase{"Space", SDL_SCANCODE_SPACE, Key::Space},
                                           KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER,
                                                   Key::Enter},
                                           KeyCase{"Escape", SDL_SCANCODE_ESCAPE, Key::Escape},
                                           KeyCase{"Shift", SDL_SCANCODE_LSHIFT, Key::LeftShift},
                                           KeyCase{"Help", SDL_SCANCODE_F1, Key::F1},
                                           KeyCase{"Unread", SDL_SCANCODE_CAPSLOCK, Key::None}),
                         [](const auto& info) { return info.param.name; });

struct StickCase {
    const char* name;
    SDL_GameControllerAxis axis;
    Sint16 value;
    const char* engineAxis;
    float expected;
};

// Takes the parameter through WithParamInterface because Mapping already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class Sticks : public Mapping, public ::testing::WithParamInterface<StickCase> {};

TEST_P(Sticks, MoveTheEngineAxes) {
    const StickCase& c = GetParam();
    frame({padAxis(c.axis, c.value)});
    EXPECT_NEAR(input().getAxis(c.engineAxis), c.expected, 1e-3);
}

// The half-left case shows that travel is rescaled past the dead zone: -19660 is about -0.6 of
// full, and with a dead zone of 0.2 that gives -(0.6 - 0.2) / 0.8 = -0.5. 5000 is about 0.15 and
// reads as 0. SDL's up is negative, so the left stick's y is flipped for Vertical. A full right
// stick looks as far in one frame as kStickLookPixels of mouse travel.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sticks,
    ::testing::Values(
        StickCase{"LeftStickRight", SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1},
        StickCase{"LeftStickHalfLeft", SDL_CONTROLLER_AXIS_LEFTX, -19660, "Horizontal", -0.5f},
        StickCase{"InsideTheDeadZone", SDL_CONTROLLER_AXIS_LEFTX, 5000, "Horizontal", 0},
        StickCase{"LeftStickUpIsForward", SDL_CONTROLLER_AXIS_LEFTY, -32768, "Vertical", 1},
        StickCase{"RightTriggerAccelerates", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "Vertical",
                  1},
        StickCase{"LeftTriggerBrakes", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, "Vertical", -1},
        StickCase{"RightStickLooks", SDL_CONTROLLER_AXIS_RIGHTX, 32767, "Mouse X",
                  InputMapper::kStickLookPixels* InputMapper::kLookPerPixel}),
    [](const auto& info) { return info.param.name; });

TEST_F(Mapping, PadButtonsPressTheGamesButtons) {
    frame({padButton(SDL_CONTROLLER_BUTTON_A, true), padButton(SDL_CONTROLLER_BUTTON_X, true)});
    EXPECT_TRUE(input().getButtonDown("Jump"));
    EXPECT_TRUE(input().getButton("Fire1"));
    // The pad letting go does not release a key the keyboard still holds.
    frame({key(SDL_SCANCODE_SPACE, true), padButton(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_TRUE(input().getButton("Jump"));
    // With the pad already up, the keyboard was the last holder, so Jump must end here.
    frame({key(SDL_SCANCODE_SPACE, false)});
    EXPECT_FALSE(input().getButton("Jump"));
}

TEST_F(Mapping, MouseMotionIsInDrawablePixelsAndTurnsTheLook) {
    // Two drawable pixels per window unit: position (100, 50) becomes (200, 100) and a move of 10
    // counts as 20. The move of -4 is upward on screen and comes out as +8, so up is positive on
    // Mouse Y.
    mapper.setPixelScale(2);
    frame({mouseMove({100, 50}, {10, -4})});
    EXPECT_EQ(input().mousePosition(), (Vector2{200, 100}));
    EXPECT_NEAR(input().getAxis("Mouse X"), 20 * InputMapper::kLookPerPixel, 1e-5);
    EXPECT_NEAR(input().getAxis("Mouse Y"), 8 * InputMapper::kLookPerPixel, 1e-5);
    // A step with no events, to show that the motion is cleared and does not keep turning the
    // look.
    game.step();
    EXPECT_EQ(input().getAxis("Mouse X"), 0) << "a delta lasts one frame";
}

TEST_F(Mapping, WheelNotchesScroll) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Set alone, without the whole-number wheel.y, so the scroll has to come from the precise
    // value. Two notches give 0.2, or 0.1 a notch.
    e.wheel.preciseY = 2;
    frame({e});
    EXPECT_NEAR(input().getAxis("Mouse ScrollWheel"), 0.2f, 1e-5);
}

class Widgets : public Mapping {
  protected:
    GameObject* canvas = nullptr;
    int clicks = 0;
    void SetUp() override {
        // Done before the canvas is made; the touch test divides by this same 1280 by 720 to get
        // fractions.
        game.engine().ui().setScreenSize({1280, 720});
        canvas = &content::ui::canvas(game.world(), "Canvas");
        content::ui::button(*canvas, "Go", "GO", {{0.5f, 0.5f}, {0, 0}, {200, 80}})
            .onClick.add([this] { ++clicks; });
    }
};

TEST_F(Widgets, AClickOnAButtonFiresItOnce) {
    Rect r = rectOf(game.object("Canvas/Go"));
    frame({mouseButton(r.center(), true)});
    EXPECT_EQ(clicks, 0) << "a press alone is not a click";
    frame({mouseButton(r.center(), false)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ReleasingAwayFromTheButtonIsNoClick) {
    Rect r = rectOf(game.object("Canvas/Go"));
    frame({mouseButton(r.center(), true)});
    // Press and release both reach the mapper, but the release lies outside the button, which must
    // cancel the click.
    frame({mouseMove({5, 5}, {-600, -300}), mouseButton({5, 5}, false)});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, ATouchActsLikeAFinger) {
    Vector2 c = rectOf(game.object("Canvas/Go")).center();
    // Turns the button's centre from pixels into the fractions a touch event carries.
    Vector2 n{c.x / 1280, c.y / 720};
    frame({finger(SDL_FINGERDOWN, n)});
    EXPECT_TRUE(game.object("Canvas/Go").getComponent<Button>()->isPressed());
    frame({finger(SDL_FINGERUP, n)});
    EXPECT_EQ(clicks, 1);
}

// A touch already arrives as finger events, so the mouse copy SDL makes of it must be dropped, or
// one tap would click twice.
TEST_F(Widgets, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    Vector2 c = rectOf(game.object("Canvas/Go")).center();
    frame({mouseButton(c, true, SDL_TOUCH_MOUSEID)});
    frame({mouseButton(c, false, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, DraggingASliderMovesIt) {
    Slider& s = content::ui::slider(*canvas, "Volume", {{0.5f, 0}, {0, 100}, {400, 40}}, 0);
    Rect r = rectOf(s.gameObject());
    // One pixel inside the left edge, so the press lands on the slider while its value stays
    // within 0.01 of 0.
    Vector2 start{r.x + 1, r.center().y};
    Vector2 end{r.x + r.width * 0.75f, r.center().y};
    frame({mouseButton(start, true)});
    EXPECT_NEAR(s.value(), 0, 0.01f);
    frame({mouseMove(end, end - start)});
    EXPECT_NEAR(s.value(), 0.75f, 0.01f);
    // Letting go must keep the dragged value and not snap back.
    frame({mouseButton(end, false)});
    EXPECT_NEAR(s.value(), 0.75f, 0.01f);
}

// The helicopter's throttle stands upright: up is more, whatever the finger does sideways.
TEST_F(Widgets, AnUprightSliderFollowsTheFingerUpAndDown) {
    Slider& s = content::ui::slider(*canvas, "Lift", {{0, 0.5f}, {40, 0}, {50, 300}}, 0);
    s.direction = Slider::Direction::BottomToTop;
    s.maxValue = 100;
    Rect r = rectOf(s.gameObject());
    Vector2 bottom{r.center().x, r.y + r.height - 1};
    // Screen y grows downwards, so a quarter of the height from the top is three quarters of the
    // way up: 75 of 100. The x is near the left edge to show that sideways movement does not
    // count.
    Vector2 high{r.x + 2, r.y + r.height * 0.25f};
    frame({mouseButton(bottom, true)});
    EXPECT_NEAR(s.value(), 0, 1);
    frame({mouseMove(high, high - bottom)});
    EXPECT_NEAR(s.value(), 75, 1);
    // Forty pixels past the top, with the press still held: the slider keeps following the finger
    // and stops at maxValue.
    Vector2 above{r.center().x, r.y - 40};
    frame({mouseMove(above, above - high)});
    EXPECT_NEAR(s.value(), 100, 0.01f);
    frame({mouseButton(above, false)});
}

TEST_F(Widgets, TypingGoesToTheFocusedFieldNotTheGame) {
    GameObject& o = game.world().createObject("Name", &canvas->transform());
    o.addComponent<RectTransform>().place({0.5f, 1}, {0, -60}, {400, 60});
    o.addComponent<Image>();
    auto& field = o.addComponent<InputField>();
    std::string submitted;
    field.onEndEdit.add([&](const std::string& t) { submitted = t; });
    Rect r = rectOf(o);
    frame({mouseButton(r.center(), true)});
    frame({mouseButton(r.center(), false)});
    ASSERT_TRUE(field.focused);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "Jé w");
    // SDL sends a typed letter both as text and as a key press, so both go in together. The text
    // must be added once, and the W must not reach the Vertical axis.
    frame({text, key(SDL_SCANCODE_W, true)});
    EXPECT_EQ(field.text(), "Jé w");
    EXPECT_EQ(input().getAxis("Vertical"), 0) << "keys typed into a field do not drive";
    // Two presses in one frame remove two characters, the w and the space; they must not merge
    // into one.
    frame({key(SDL_SCANCODE_BACKSPACE, true), key(SDL_SCANCODE_BACKSPACE, true)});
    EXPECT_EQ(field.text(), "Jé");
    // The é takes two bytes in UTF-8, so removing a single byte would leave a broken character
    // behind.
    frame({key(SDL_SCANCODE_BACKSPACE, true)});
    EXPECT_EQ(field.text(), "J") << "a whole two-byte character goes";
    // Return ends the edit: focus goes and onEndEdit hands over the final text.
    frame({key(SDL_SCANCODE_RETURN, true)});
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(submitted, "J");
}

TEST_F(Widgets, APressElsewhereEndsTyping) {
    GameObject& o = game.world().createObject("Name", &canvas->transform());
    o.addComponent<RectTransform>().place({0.5f, 1}, {0, -60}, {400, 60});
    o.addComponent<Image>();
    auto& field = o.addComponent<InputField>();
    bool submitted = false;
    field.onEndEdit.add([&](const std::string&) { submitted = true; });
    // Focus is set directly here, since the test is about losing it. The press at (10, 10) must
    // also report the end of the edit, as Return does.
    field.focused = true;
    frame({mouseButton({10, 10}, true), mouseButton({10, 10}, false)});
    EXPECT_FALSE(field.focused);
    EXPECT_TRUE(submitted);
}

TEST_F(Widgets, AnOpenDropDownListTakesThePress) {
    GameObject& o = game.world().createObject("Level", &canvas->transform());
    o.addComponent<RectTransform>().place({0, 0}, {20, 20}, {300, 50});
    o.addComponent<Image>();
    auto& d = o.addComponent<Dropdown>();
    d.options = {"Low", "Medium", "High"};
    // Starts at -1, which is no row's index, so the check further down proves that the callback
    // ran.
    int chosen = -1;
    d.onValueChanged.add([&](int v) { chosen = v; });
    Rect r = rectOf(o);
    frame({mouseButton(r.center(), true), mouseButton(r.center(), false)});
    ASSERT_TRUE(d.expanded);
    // The rows sit under the control, one control-height each.
    Vector2 third{r.center().x, r.y + r.height * 3.5f};
    frame({mouseButton(third, true), mouseButton(third, false)});
    EXPECT_EQ(chosen, 2);
    EXPECT_FALSE(d.expanded);
    EXPECT_EQ(clicks, 0);

    frame({mouseButton(r.center(), true), mouseButton(r.center(), false)});
    ASSERT_TRUE(d.expanded);
    // Opened a second time and left without a choice, the list closes and the value stays at 2.
    frame({mouseButton({1200, 700}, true), mouseButton({1200, 700}, false)});
    EXPECT_FALSE(d.expanded) << "a press elsewhere closes the list";
    EXPECT_EQ(d.value(), 2);
}

}  // namespace
}  // namespace bl::test
