/*
 * Builds the reward calendar, hidden, and hands its pieces to one RewardTimer, whose methods the
 * clicks call. The cards fill the timer's arrays by day index, then come the doubling panel, its
 * pictures and the confetti. The claim clicks are wired last, because they read the buttons back
 * from the timer and need the doubling panel to exist. The back and spin buttons get no handler
 * here and are returned for the caller.
 */
#include "content/frontend/daily_reward_panel.h"

#include <string>

#include "content/frontend/menu_widgets.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/rewards/reward_timer.h"

namespace content {

namespace {

struct DayLook {
    const char* icon;
    const char* amount;
};
// What each card shows, by day index; the icon appears again in the doubling panel. A claim passes
// the timer just the index, not these strings.
constexpr DayLook kDays[game::RewardTimer::kDays] = {
    {"coin", "200"},
    {"icon_car", "POLICE CAR"},
    {"gem", "100"},
    {"icon_bike", "POLICE BIKE"},
    {"coin", "1000"},
    {"gem", "400"},
    {"icon_car", "INTERCEPTOR"},
};

}  // namespace

DailyRewardPanel buildDailyRewardPanel(bl::GameObject& canvas) {
    using namespace content::ui;
    bl::GameObject& root = layer(canvas, "DailyReward");
    root.addComponent<bl::Image>().color = {0.02f, 0.04f, 0.1f, 0.92f};
    root.addComponent<bl::CanvasGroup>();
    auto& timer = root.addComponent<game::RewardTimer>();

    label(root, "Title", "DAILY REWARD", {{0.5f, 0}, {0, 30}, {900, 70}}, 56, palette::gold).bold =
        true;
    timer.timeText =
        &label(root, "NextClaim", "", {{0.5f, 0}, {0, 105}, {900, 40}}, 30, palette::text);

    const float cardW = 160, gap = 10;
    // Three card steps left of the middle, so that seven cards sit centred: their centres run from
    // -510 to 510 in steps of 170, and the row is 1180 wide. The 3 is (7 - 1) / 2 and must follow
    // any change of kDays.
    const float left = -(cardW + gap) * 3;
    for (int i = 0; i < game::RewardTimer::kDays; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool last = i == game::RewardTimer::kDays - 1;
        // The last card is taller, 280 against 250, and has its own colour. The highlight and the
        // veil repeat the height choice, so the three must be changed together.
        bl::GameObject& card = rect(root, "Day" + std::to_string(i + 1),
                                    {{0.5f, 0.5f},
                                     {left + static_cast<float>(i) * (cardW + gap), 10},
                                     {cardW, last ? 280.0f : 250.0f}},
                                    last ? bl::Color{0.35f, 0.22f, 0.05f, 0.95f} : palette::panel);
        card.getComponent<bl::Image>()->sprite = "panel";
        // Reaches 6 units past the card on each side, so the ring frames it. It starts hidden, and
        // the timer keeps a pointer to it.
        bl::GameObject& glow =
            rect(card, "Highlight", {{0.5f, 0.5f}, {0, 0}, {cardW + 12, last ? 292.0f : 262.0f}},
                 bl::Color{1.0f, 0.8f, 0.2f, 0.9f});
        glow.getComponent<bl::Image>()->sprite = "ring";
        glow.setActive(false);
        timer.aCTIVATEDrEWARDiMG[at] = &glow;
        label(card, "Name", "DAY " + std::to_string(i + 1), {{0.5f, 0}, {0, 10}, {cardW, 36}}, 28,
              palette::gold)
            .bold = true;
        image(card, "Icon", {{0.5f, 0.5f}, {0, -20}, {80, 80}}, bl::Color::white(), kDays[i].icon)
            .raycastTarget = false;
        label(card, "Amount", kDays[i].amount, {{0.5f, 0.5f}, {0, 40}, {cardW - 8, 32}}, 22,
              palette::text);
        bl::Button& claim = button(card, "ClaimButton", "CLAIM",
                                   {{0.5f, 1}, {0, -12}, {cardW - 24, 54}}, palette::accept, 24);
        claim.gameObject().setActive(false);
        timer.ClaimBtns[at] = &claim.gameObject();
        // Covers the whole card but ignores the pointer, so the claim button on the same card can
        // still be clicked. Unlike the highlight, the claim button and the tick, it starts
        // visible.
        bl::GameObject& veil =
            rect(card, "Claimed", {{0.5f, 0.5f}, {0, 0}, {cardW, last ? 280.0f : 250.0f}},
                 bl::Color{0.0f, 0.0f, 0.0f, 0.45f});
        veil.getComponent<bl::Image>()->raycastTarget = false;
        timer.Claimed[at] = &veil;
        bl::GameObject& tick = rect(card, "Done", {{0.5f, 0.5f}, {0, -20}, {90, 90}});
        image(tick, "Tick", {{0.5f, 0.5f}, {0, 0}, {90, 90}}, palette::accept, "icon_tick")
            .raycastTarget = false;
        tick.setActive(false);
        timer.DoneMarks[at] = &tick;
    }

    bl::Button& back = button(root, "DailyBackButton", "BACK", {{0, 1}, {40, -40}, {220, 70}},
                              palette::decline, 30);
    bl::Button& toSpin = button(root, "DailyToSpinButton", "SPIN THE WHEEL",
                                {{1, 1}, {-40, -40}, {340, 70}}, palette::accept, 30);

    // The doubling panel a claim opens.
    menu::Dialog twice = menu::dialog(root, "DoubleRewardPanel", "YOUR REWARD", {640, 420});
    timer.DoubleRewardPanle = twice.root;
    // The seven pictures share one spot and all start hidden, so showing a reward means switching
    // on the one for its day and leaving the others off.
    for (int i = 0; i < game::RewardTimer::kDays; ++i) {
        bl::Image& picture =
            image(*twice.panel, "RewardImage" + std::to_string(i + 1),
                  {{0.5f, 0}, {0, 80}, {110, 110}}, bl::Color::white(), kDays[i].icon);
        picture.raycastTarget = false;
        picture.gameObject().setActive(false);
        timer.RewardImageChange[static_cast<std::size_t>(i)] = &picture.gameObject();
    }
    timer.DailyRewardText = &label(*twice.panel, "DailyRewardText", "",
                                   {{0.5f, 0}, {0, 200}, {580, 70}}, 30, palette::text);
    bl::Button& doubleIt = button(*twice.panel, "Reward2xButton", "2X  WATCH VIDEO",
                                  {{0.5f, 1}, {-150, -40}, {270, 72}}, palette::accept, 26);
    image(doubleIt.gameObject(), "Video", {{0, 0.5f}, {10, 0}, {34, 34}}, palette::text,
          "icon_video")
        .raycastTarget = false;
    bl::Button& noThanks = button(*twice.panel, "NoThanksButton", "NO THANKS",
                                  {{0.5f, 1}, {150, -40}, {270, 72}}, palette::button, 26);
    menu::onClick(doubleIt, timer, &game::RewardTimer::Reward2x);
    menu::onClick(noThanks, timer, &game::RewardTimer::DoubleRewardPnlOff);
    // The close button and NO THANKS share a handler, so both ways of declining end the same way.
    menu::onClick(*twice.close, timer, &game::RewardTimer::DoubleRewardPnlOff);
    auto& confetti = twice.panel->world()
                         .createObject("Confetti", &twice.panel->transform())
                         .addComponent<bl::ParticleSystem>();
    confetti.effect = bl::ParticleEffect::Confetti;
    // With no loop and no start of its own, the burst waits until it is played through
    // timer.Confi.
    confetti.loop = false;
    confetti.playOnAwake = false;
    timer.Confi = &confetti;

    for (int i = 0; i < game::RewardTimer::kDays; ++i) {
        auto* claim = timer.ClaimBtns[static_cast<std::size_t>(i)]->getComponent<bl::Button>();
        bl::Ref<game::RewardTimer> self(&timer);
        bl::Ref<bl::GameObject> panel(twice.root);
        // ClaimReward runs first, so whatever it changes is in place when the panel appears. The
        // panel opens after each such call, whatever the claim did. Both Refs are tested because
        // the click may come after their objects are gone.
        claim->onClick.add([self, panel, i] {
            if (!self) return;
            self->ClaimReward(i);
            if (panel) panel->setActive(true);
        });
    }
    root.setActive(false);
    return {&root, &back.gameObject(), &toSpin.gameObject(), &noThanks.gameObject(), &timer};
}

}  // namespace content
