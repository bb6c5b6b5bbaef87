/*
 * Assembles the prize wheel screen, hidden, and connects its parts to a FortuneWheel component.
 * The prize table goes to a FortuneWheelConfig on the same root and decides how many segments are
 * made. The disc, lights, side panel, countdown, balances and reward panel are built first, then
 * handed to the wheel as pointers in one block near the end. The three reward buttons are wired
 * here to the wheel's methods, while the back button is also returned for the caller.
 */
#include "content/frontend/fortune_wheel_panel.h"

#include <cmath>
#include <string>

#include "content/audio/sound_bank.h"
#include "content/frontend/menu_widgets.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/rewards/dot_for_sound.h"
#include "game/rewards/dot_light.h"
#include "game/rewards/fortune_wheel.h"
#include "game/rewards/fortune_wheel_config.h"
#include "game/rewards/timer_for_spin.h"
#include "game/rewards/wheel_part.h"

namespace content {

namespace {

// Segment by segment: 500 cash, a free spin, 2000 cash, 20 gems, 3000 cash, try again,
// 1000 cash, 10 gems.
const std::vector<std::int32_t> kPrizes = {500, 0, 2000, 20, 3000, 0, 1000, 10};
// Runs parallel to kPrizes, and the segment loop indexes it up to kPrizes.size(), so both lists
// must keep the same length and order. It also tells cash from gems: the bare 20 at index 3 is
// gems because the picture there is a gem.
const std::vector<std::string> kPictures = {"coin", "icon_spin",  "coin", "gem",
                                            "coin", "icon_retry", "coin", "gem"};
constexpr float kDisc = 440;

}  // namespace

FortuneWheelPanel buildFortuneWheelPanel(bl::GameObject& canvas) {
    using namespace content::ui;
    bl::GameObject& root = layer(canvas, "SpinWheelCanvas");
    root.addComponent<bl::Image>().color = bl::Color::hex(0x101a3c);
    root.addComponent<bl::CanvasGroup>();
    image(root, "Rays", {{0.5f, 0.5f}, {-170, 30}, {720, 720}}, bl::Color{1, 0.85f, 0.3f, 0.12f},
          "rays")
        .raycastTarget = false;

    auto& config = root.addComponent<game::FortuneWheelConfig>();
    config.prizes = kPrizes;
    config.AllReward = kPictures;
    config.tingSound = SoundBank::click();

    label(root, "Title", "LUCKY SPIN", {{1, 0}, {-40, 40}, {460, 70}}, 56, palette::gold,
          bl::TextAlign::Right)
        .bold = true;

    // The disc, turned about its centre; segment labels ride round on it.
    bl::GameObject& stand = rect(root, "WheelStand", {{0.5f, 0.5f}, {-170, 30}, {kDisc, kDisc}});
    bl::Image& disc = image(stand, "Wheel", {{0.5f, 0.5f}, {0, 0}, {kDisc, kDisc}},
                            bl::Color::white(), "prize_wheel");
    disc.raycastTarget = false;
    // Hangs from the stand beside the disc, and just the disc is given to the wheel as
    // wheelToRotate, so the segments do not inherit its turn from a parent.
    bl::GameObject& segments = rect(stand, "Segments", {{0.5f, 0.5f}, {0, 0}, {kDisc, kDisc}});
    for (std::size_t i = 0; i < kPrizes.size(); ++i) {
        bl::GameObject& seg =
            rect(segments, "Segment" + std::to_string(i), {{0.5f, 0.5f}, {0, 0}, {130, 70}});
        auto& part = seg.addComponent<game::WheelPart>();
        // Segments are all created at the centre; this is the distance out for their labels, 440 *
        // 0.33 or about 145, inside the disc's radius of 220.
        part.labelRadius = kDisc * 0.33f;
        image(seg, "Picture", {{0.5f, 0}, {0, 0}, {40, 40}}, bl::Color::white(), kPictures[i])
            .raycastTarget = false;
        // The two zero prizes are told apart by position alone, so reordering kPrizes means
        // changing these indexes as well. Their captions are fixed; the other six labels start
        // empty and go to the part through valueText.
        std::string caption = i == 1 ? "FREE SPIN" : i == 5 ? "TRY AGAIN" : "";
        bl::Text& value =
            label(seg, "Value", caption, {{0.5f, 1}, {0, 0}, {130, 28}}, 22, palette::text);
        value.bold = true;
        if (caption.empty()) part.valueText = &value;
    }
    std::vector<bl::Ref<game::DotLight>> lights;
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees close the circle. With y growing downward, sine and minus
        // cosine put light 0 at the top, (0, -234), and go round clockwise, so light 4 is at (234,
        // 0).
        const float a = static_cast<float>(i) * 22.5f * 3.14159265f / 180;
        const float r = kDisc * 0.5f + 14;
        bl::Image& bulb = image(stand, "Light" + std::to_string(i),
                                {{0.5f, 0.5f}, {std::sin(a) * r, -std::cos(a) * r}, {20, 20}},
                                palette::gold, "circle");
        bulb.raycastTarget = false;
        auto& light = bulb.gameObject().addComponent<game::DotLight>();
        light.spRend = &bulb.gameObject();
        // Eight of the sixteen lights, one per 45 degree segment width: lights 1, 3 and 5 stand at
        // 22.5, 67.5 and 112.5 degrees.
        if (i % 2 == 1) bulb.gameObject().addComponent<game::DotForSound>();
        lights.emplace_back(&light);
    }
    image(stand, "Hub", {{0.5f, 0.5f}, {0, 0}, {90, 90}}, palette::gold, "badge").raycastTarget =
        false;
    image(stand, "Pointer", {{0.5f, 0}, {0, -34}, {56, 70}}, palette::decline, "pointer")
        .raycastTarget = false;

    bl::GameObject& side =
        rect(root, "SidePanel", {{1, 0.5f}, {-40, 40}, {420, 430}}, palette::panel);
    side.getComponent<bl::Image>()->sprite = "panel";
    bl::Text& selected =
        label(side, "Selected", "", {{0.5f, 0}, {20, 30}, {300, 60}}, 44, palette::gold);
    bl::Image& selectedPicture =
        image(side, "SelectedImage", {{0, 0}, {40, 30}, {60, 60}}, bl::Color::white(), "coin");
    selectedPicture.raycastTarget = false;
    bl::Text& spinsLeft =
        label(side, "SpinsLeft", "03", {{0.5f, 0}, {70, 110}, {160, 50}}, 40, palette::text);
    spinsLeft.bold = true;
    label(side, "SpinsCaption", "SPINS LEFT", {{0.5f, 0}, {-70, 110}, {200, 50}}, 26, palette::dim);
    bl::Button& spin =
        button(side, "SpinButton", "SPIN", {{0.5f, 0}, {0, 190}, {320, 100}}, palette::accept, 48);
    bl::GameObject& badge =
        rect(spin.gameObject(), "AdBadge", {{1, 0}, {10, -10}, {70, 44}}, palette::decline);
    badge.getComponent<bl::Image>()->sprite = "pill";
    // The badge sits on the spin button and must not take the clicks meant for it.
    badge.getComponent<bl::Image>()->raycastTarget = false;
    image(badge, "Video", {{0.5f, 0.5f}, {0, 0}, {30, 30}}, palette::text, "icon_video")
        .raycastTarget = false;
    bl::Image& hand = image(side, "HandOnSpin", {{0.5f, 0}, {150, 260}, {70, 70}},
                            bl::Color::white(), "icon_hand");
    hand.raycastTarget = false;

    bl::GameObject& countdown = rect(side, "FreeSpinTimer", {{0.5f, 1}, {0, -30}, {380, 60}});
    auto& freeSpin = countdown.addComponent<game::TimerForSpin>();
    freeSpin.timerText =
        &label(countdown, "Text", "", {{0.5f, 0.5f}, {0, 0}, {380, 50}}, 26, palette::text);
    // The wheel is given this same button further down, so a state set by either component is seen
    // by both.
    freeSpin.SpinButton = &spin;

    menu::Counter cash = menu::counter(root, "WheelCash", "coin", {{0, 0}, {40, 36}, {230, 56}});
    menu::Counter gems = menu::counter(root, "WheelGems", "gem", {{0, 0}, {300, 36}, {200, 56}});
    // The counters just show balances on this screen, so their plus buttons are hidden.
    cash.plus->gameObject().setActive(false);
    gems.plus->gameObject().setActive(false);

    bl::Button& back = button(root, "SpinBackButton", "BACK", {{0, 1}, {40, -40}, {220, 70}},
                              palette::decline, 30);
    bl::GameObject& celebrate = rect(root, "WinParticles", {{0.5f, 0.5f}, {-170, 30}, {600, 600}});
    auto& burst = celebrate.addComponent<bl::ParticleSystem>();
    burst.effect = bl::ParticleEffect::Confetti;
    label(celebrate, "Win", "YOU WIN!", {{0.5f, 0}, {0, -10}, {500, 80}}, 64, palette::gold).bold =
        true;
    // Confetti and text hang on one object, so switching it on shows both together.
    celebrate.setActive(false);

    auto& wheel = root.addComponent<game::FortuneWheel>();
    menu::Dialog reward = menu::dialog(root, "RewardPanel", "CONGRATULATIONS!", {620, 470});
    // With the close button hidden, the panel is left through its own buttons, which call the
    // wheel's methods.
    reward.close->gameObject().setActive(false);
    bl::Image& rewardPicture = image(*reward.panel, "RewardImage", {{0.5f, 0}, {0, 90}, {120, 120}},
                                     bl::Color::white(), "coin");
    rewardPicture.raycastTarget = false;
    bl::Text& rewardText =
        label(*reward.panel, "RewardText", "", {{0.5f, 0}, {0, 220}, {560, 64}}, 52, palette::gold);
    rewardText.bold = true;
    bl::Text& cash2 = label(*reward.panel, "Coins", "", {{0, 1}, {40, -110}, {250, 36}}, 26,
                            palette::text, bl::TextAlign::Left);
    bl::Text& gems2 = label(*reward.panel, "Gems", "", {{1, 1}, {-40, -110}, {250, 36}}, 26,
                            palette::text, bl::TextAlign::Right);
    bl::Button& twice = button(*reward.panel, "DoubleButton", "2X  WATCH VIDEO",
                               {{0.5f, 1}, {-145, -30}, {270, 70}}, palette::accept, 26);
    // Has the same place and size as DoubleButton, so just one of the two should be visible at a
    // time. The wheel receives both, as TryAgainBtn and RewardBtn.
    bl::Button& tryAgain = button(*reward.panel, "TryAgainButton", "TRY AGAIN  VIDEO",
                                  {{0.5f, 1}, {-145, -30}, {270, 70}}, palette::accept, 26);
    bl::Button& noThanks = button(*reward.panel, "NoThanksButton", "NO THANKS",
                                  {{0.5f, 1}, {145, -30}, {270, 70}}, palette::button, 26);

    wheel.spinButton = &spin;
    wheel.coinsText = cash.amount;
    wheel.gemsText = gems.amount;
    // Each balance has two texts, one in the top counters and one in the reward panel, which have
    // to be kept in step.
    wheel.coinsText2 = &cash2;
    wheel.gemsText2 = &gems2;
    wheel.selectedText = &selected;
    wheel.Selectedimage = &selectedPicture;
    wheel.RewImage = &rewardPicture;
    wheel.RewText = &rewardText;
    wheel.timer4Spin = &freeSpin;
    wheel.wheelToRotate = &disc.gameObject();
    wheel.winParticles = &celebrate;
    wheel.Ad = &badge;
    wheel.BackBtn = &back.gameObject();
    wheel.HandOnSpin = &hand.gameObject();
    wheel.RewPanel = reward.root;
    wheel.RewardBtn = &twice.gameObject();
    wheel.NothanksBtn = &noThanks.gameObject();
    wheel.TryAgainBtn = &tryAgain.gameObject();
    wheel.remainigs = &spinsLeft;
    // The list follows the rim in order, so neighbours in it are neighbours on the wheel, and the
    // last light stands next to the first.
    wheel.lights = lights;
    menu::onClick(twice, wheel, &game::FortuneWheel::_2xReward);
    menu::onClick(noThanks, wheel, &game::FortuneWheel::OffRewPanel);
    menu::onClick(tryAgain, wheel, &game::FortuneWheel::TryAgain);
    root.setActive(false);
    return {&root, &back.gameObject(), &wheel};
}

}  // namespace content
