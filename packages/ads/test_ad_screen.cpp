/*
 * Runs a full-screen test ad from opening to closing. Opening builds the widgets and attaches the
 * component that owns the callbacks; each update then adds real time, grants the reward when it is
 * due, looks at the keys and refreshes the countdown and button. The button, the keys and the
 * timed endings all go through close, which acts once, so onClose is called at most once.
 */
#include "packages/ads/test_ad_screen.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "packages/ads/overlay_widgets.h"

namespace bl::ads {

namespace {

const char* formatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdFormat::AppOpen:
            return "App open";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MediumRectangle:
            return "Medium rectangle";
    }
    return "Ad";
}

}  // namespace

TestAdScreen& TestAdScreen::open(World& world, Setup setup) {
    GameObject& root = overlay::canvas(world, "TestAdCanvas", overlay::kFullScreenOrder);
    overlay::backdrop(root, "TestAdBackdrop", overlay::kBackdrop);
    overlay::text(root, "TestAdTitle", "TEST AD", {0.5f, 0.5f}, {0, -150}, {900, 130}, 110,
                  overlay::kTestYellow)
        .bold = true;
    overlay::text(root, "TestAdFormat",
                  std::string(formatTitle(setup.format)) + " \xC2\xB7 " + setup.source,
                  {0.5f, 0.5f}, {0, -40}, {1000, 50}, 38, Color::white());
    overlay::text(root, "TestAdUnit", setup.unitId.empty() ? "(no unit)" : setup.unitId,
                  {0.5f, 0.5f}, {0, 15}, {1000, 36}, 24, {0.7f, 0.7f, 0.7f, 1});
    Text& countdown = overlay::text(root, "TestAdCountdown", "", {0.5f, 0.5f}, {0, 90}, {900, 50},
                                    34, Color::white());
    overlay::CaptionedButton close =
        overlay::button(root, "TestAdClose", "Close", {1, 0}, {-30, 30}, {170, 64});

    auto& screen = root.addComponent<TestAdScreen>();
    screen.setup_ = std::move(setup);
    screen.countdown_ = &countdown;
    screen.closeButton_ = &close.button.gameObject();
    screen.closeLabel_ = &close.caption;
    // The click handler tests this reference before using it, so a click does nothing once the
    // screen no longer exists.
    Ref<TestAdScreen> self(&screen);
    close.button.onClick.add([self] {
        if (self) self->close();
    });
    // Fills in the countdown and sets the button's visibility at once, so an interstitial with
    // time left does not show Close before the first update.
    screen.refresh();
    return screen;
}

bool TestAdScreen::rewarded() const {
    return setup_.format == AdFormat::Rewarded || setup_.format == AdFormat::RewardedInterstitial;
}

bool TestAdScreen::canClose() const {
    return !closed_ && (rewarded() || elapsed_ >= setup_.seconds);
}

double TestAdScreen::remainingSeconds() const {
    return setup_.seconds > elapsed_ ? setup_.seconds - elapsed_ : 0;
}

void TestAdScreen::close() {
    if (closed_) return;
    // Set first, so an onClose handler or a second click that calls close again returns at once.
    // setup_ is still read after destroy, so this relies on the component staying valid until the
    // method returns.
    closed_ = true;
    gameObject().world().destroy(gameObject());
    if (setup_.onClose) setup_.onClose();
}

void TestAdScreen::update() {
    if (closed_) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    elapsed_ += engine().time().unscaledDeltaTime();
    // With 5 seconds set, the early close comes at 2.5 and the reward is never given. The test
    // stands before the reward step, so one long frame that jumps past both points still closes
    // without a reward.
    if (rewarded() && setup_.closeEarly && !earned_ && elapsed_ >= setup_.seconds * 0.5) {
        close();
        return;
    }
    // This holds on every later frame too, so earned_ keeps the reward to one call. The reward
    // goes out before the automatic close, so onReward comes before onClose.
    if (elapsed_ >= setup_.seconds) {
        if (rewarded() && !earned_) {
            earned_ = true;
            if (setup_.onReward) setup_.onReward();
        }
        if (setup_.closesByItself) {
            close();
            return;
        }
    }
    // Like the ad's own screen on a phone, it takes the back and confirm keys while it is up,
    // so the press that closes it does not also work the screen underneath.
    Input& input = engine().input();
    // The presses are read before the keys are used up, otherwise they would be lost here as well.
    // The keys are taken even while the ad cannot be closed yet.
    const bool pressed = input.getKeyDown(Key::Escape) || input.getKeyDown(Key::Enter);
    input.useKeyDown(Key::Escape);
    input.useKeyDown(Key::Enter);
    if (canClose() && pressed) {
        close();
        return;
    }
    refresh();
}

void TestAdScreen::refresh() {
    // Rounding up means 4.2 seconds left reads as 5, and 0 appears only when the time is really
    // over.
    int seconds = static_cast<int>(std::ceil(remainingSeconds()));
    if (countdown_) {
        if (rewarded()) {
            countdown_->text =
                earned_ ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
        } else {
            countdown_->text = seconds > 0 ? "Close in " + std::to_string(seconds) + " s" : "";
        }
    }
    if (closeButton_) closeButton_->setActive(canClose());
    if (closeLabel_) closeLabel_->text = rewarded() && !earned_ ? "Skip" : "Close";
}

}  // namespace bl::ads
