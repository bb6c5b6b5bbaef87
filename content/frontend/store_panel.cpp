/*
 * Builds the store dialogue: a row of tabs, and under it four pages in the same spot. The
 * IAP_StoreManager sits on the dialogue's root and is given the glows and pages by index, so tab
 * k, glow k and page k belong together. The tabs are built first, since the contents are then
 * placed in the pages stored in the manager. Video buttons call the manager or, on the third page,
 * a separate GE_VideoAd that holds its own five buttons.
 */
#include "content/frontend/store_panel.h"

#include <string>

#include "content/frontend/menu_widgets.h"
#include "engine/core/world.h"
#include "game/rewards/ge_video_ad.h"
#include "game/rewards/iap_store_manager.h"

namespace content {

namespace {

// The captions and icons share the tab index, and that index also picks the page: 0 cash, 1 gems,
// 2 videos, 3 no ads. Reorder them together with the page contents below.
constexpr const char* kTabs[game::IAP_StoreManager::kTabs] = {"CASH", "GEMS", "FREE VIDEOS",
                                                              "NO ADS"};
constexpr const char* kTabIcons[game::IAP_StoreManager::kTabs] = {"coin", "gem", "icon_video",
                                                                  "icon_noads"};

struct Pack {
    const char* icon;
    const char* amount;
};

// A page of the store: a row of packs with a video offer first.
void packs(bl::GameObject& page, const std::string& icon, const Pack* list, int count) {
    using namespace content::ui;
    // Cards are centred at -270, -90 and 90 and are 160 wide, which leaves gaps of 20. The first
    // one's left edge, -350, meets the right edge of the video button that stands at -450 and is
    // 200 wide.
    for (int i = 0; i < count; ++i) {
        bl::GameObject& card = rect(
            page, "Pack" + std::to_string(i + 1),
            {{0.5f, 0.5f}, {-270 + static_cast<float>(i) * 180, 0}, {160, 220}}, palette::panel);
        card.getComponent<bl::Image>()->sprite = "panel";
        image(card, "Icon", {{0.5f, 0}, {0, 20}, {80, 80}}, bl::Color::white(), icon)
            .raycastTarget = false;
        label(card, "Amount", list[i].amount, {{0.5f, 0}, {0, 110}, {150, 40}}, 30, palette::gold)
            .bold = true;
        label(card, "Price", "SOON", {{0.5f, 1}, {0, -20}, {150, 40}}, 24, palette::dim);
    }
}

}  // namespace

StorePanel buildStorePanel(bl::GameObject& parent) {
    using namespace content::ui;
    menu::Dialog shop = menu::dialog(parent, "Shop", "STORE", {1100, 600});
    // The manager goes on the backdrop, not on the panel, so it is switched on and off with the
    // whole dialogue.
    auto& store = shop.root->addComponent<game::IAP_StoreManager>();
    bl::GameObject& body = *shop.panel;
    for (int k = 0; k < game::IAP_StoreManager::kTabs; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // The four tabs are centred at -390, -130, 130 and 390, evenly about the panel's middle.
        const float x = -390 + static_cast<float>(k) * 260;
        // Built before its tab so that it lies behind it. It is 250 by 78 against 240 by 70 and
        // starts 4 higher, so it shows as a rim of 5 at the sides and 4 above and below.
        bl::GameObject& glow = rect(body, std::string("TabGlow") + std::to_string(k + 1),
                                    {{0.5f, 0}, {x, 86}, {250, 78}}, palette::gold);
        glow.getComponent<bl::Image>()->sprite = "ring";
        store.Glow[at] = &glow;
        bl::Button& tab = button(body, std::string("Tab") + std::to_string(k + 1), kTabs[k],
                                 {{0.5f, 0}, {x, 90}, {240, 70}}, palette::button, 24);
        image(tab.gameObject(), "Icon", {{0, 0.5f}, {8, 0}, {36, 36}}, bl::Color::white(),
              kTabIcons[k])
            .raycastTarget = false;
        bl::Ref<game::IAP_StoreManager> self(&store);
        // SelectPanel takes the tab's index, which menu::onClick cannot pass to a member function,
        // so the guarded listener is written out here. `k` is captured by value, as the loop
        // variable changes and ends.
        tab.onClick.add([self, k] {
            if (self) self->SelectPanel(k);
        });
        store.Panels[at] = &rect(body, std::string("Page") + std::to_string(k + 1),
                                 {{0.5f, 1}, {0, -30}, {1040, 400}});
    }

    // Cash.
    static constexpr Pack kCash[] = {{"coin", "5,000"}, {"coin", "15,000"}, {"coin", "50,000"}};
    bl::GameObject& cash = *store.Panels[0];
    bl::Button& cashVideo =
        button(cash, "CashVideoButton", "", {{0.5f, 0.5f}, {-450, 0}, {200, 220}}, palette::accept);
    image(cashVideo.gameObject(), "Icon", {{0.5f, 0}, {0, 24}, {80, 80}}, bl::Color::white(),
          "coin")
        .raycastTarget = false;
    // The amount is text alone: the handler bound below receives no number, so this label must be
    // kept in step with what it grants.
    label(cashVideo.gameObject(), "Amount", "+500", {{0.5f, 0}, {0, 110}, {180, 40}}, 34).bold =
        true;
    label(cashVideo.gameObject(), "Label", "WATCH VIDEO", {{0.5f, 1}, {0, -20}, {180, 40}}, 22);
    menu::onClick(cashVideo, store, &game::IAP_StoreManager::WatchVideoStoreCoin);
    // The count is passed apart from the array and must not exceed its length.
    packs(cash, "coin", kCash, 3);

    // Gems.
    static constexpr Pack kGems[] = {{"gem", "100"}, {"gem", "500"}, {"gem", "1,200"}};
    bl::GameObject& gems = *store.Panels[1];
    bl::Button& gemVideo =
        button(gems, "GemVideoButton", "", {{0.5f, 0.5f}, {-450, 0}, {200, 220}}, palette::accept);
    image(gemVideo.gameObject(), "Icon", {{0.5f, 0}, {0, 24}, {80, 80}}, bl::Color::white(), "gem")
        .raycastTarget = false;
    label(gemVideo.gameObject(), "Amount", "+10", {{0.5f, 0}, {0, 110}, {180, 40}}, 34).bold = true;
    label(gemVideo.gameObject(), "Label", "WATCH VIDEO", {{0.5f, 1}, {0, -20}, {180, 40}}, 22);
    menu::onClick(gemVideo, store, &game::IAP_StoreManager::WatchVideoStoreGem);
    packs(gems, "gem", kGems, 3);

    // The video ladder: each button's child 0 is its open face, child 4 its done face.
    bl::GameObject& videos = *store.Panels[2];
    auto& ladder = videos.addComponent<game::GE_VideoAd>();
    // Rewards and icons are read with the same index: the second video shows 50 with a gem, the
    // fourth 800 with a coin. Like the other amounts these are labels and are not passed to the
    // handlers.
    static constexpr const char* kRewards[game::GE_VideoAd::kVideos] = {"200", "50", "100", "800",
                                                                        "1000"};
    static constexpr const char* kIcons[game::GE_VideoAd::kVideos] = {"coin", "gem", "gem", "coin",
                                                                      "coin"};
    for (int i = 0; i < game::GE_VideoAd::kVideos; ++i) {
        // The five buttons are centred from -400 to 400 in steps of 200. At 180 wide they span
        // -490 to 490, inside the 1040-wide page.
        bl::Button& b = button(videos, "Video" + std::to_string(i + 1), "",
                               {{0.5f, 0.5f}, {-400 + static_cast<float>(i) * 200, 0}, {180, 240}},
                               palette::accept);
        // The order of these calls fixes the child numbers: Watch 0, Icon 1, Amount 2, Step 3,
        // Done 4. Put a new child after Done, or the numbers the ladder relies on shift.
        label(b.gameObject(), "Watch", "WATCH", {{0.5f, 1}, {0, -16}, {170, 36}}, 26).bold = true;
        image(b.gameObject(), "Icon", {{0.5f, 0}, {0, 50}, {80, 80}}, bl::Color::white(), kIcons[i])
            .raycastTarget = false;
        label(b.gameObject(), "Amount", kRewards[i], {{0.5f, 0}, {0, 140}, {170, 40}}, 32,
              palette::gold)
            .bold = true;
        label(b.gameObject(), "Step", "VIDEO " + std::to_string(i + 1),
              {{0.5f, 0}, {0, 12}, {170, 32}}, 22, palette::text);
        // Takes the same place as the Watch label at the bottom of the button, so the two faces
        // are meant to be shown in turn.
        label(b.gameObject(), "Done", "LOCKED", {{0.5f, 1}, {0, -16}, {170, 36}}, 24, palette::dim);
        ladder.VideoAdBtns[static_cast<std::size_t>(i)] = &b;
        using Handler = void (game::GE_VideoAd::*)();
        // The handlers take no argument and are one method per step, so the table turns the loop
        // index into the right one: button Video1 gets RewardVideo1.
        static constexpr Handler kHandlers[game::GE_VideoAd::kVideos] = {
            &game::GE_VideoAd::RewardVideo1, &game::GE_VideoAd::RewardVideo2,
            &game::GE_VideoAd::RewardVideo3, &game::GE_VideoAd::RewardVideo4,
            &game::GE_VideoAd::RewardVideo5};
        menu::onClick(b, ladder, kHandlers[i]);
    }

    // The ad-free offer.
    bl::GameObject& noAds = *store.Panels[3];
    image(noAds, "Icon", {{0.5f, 0.5f}, {0, -80}, {140, 140}}, bl::Color::white(), "icon_noads")
        .raycastTarget = false;
    label(noAds, "Offer", "15 MINUTES WITHOUT ADS", {{0.5f, 0.5f}, {0, 30}, {900, 50}}, 40,
          palette::gold)
        .bold = true;
    label(noAds, "How",
          "Watch three videos from the city's remove-ads button: the countdown "
          "shows here and on the patrol screen.",
          {{0.5f, 0.5f}, {0, 110}, {900, 80}}, 26, palette::text);

    // Starts at 1 to leave the cash page on, so the store has one visible page before a tab is
    // pressed.
    for (std::size_t k = 1; k < store.Panels.size(); ++k)
        store.Panels[k]->setActive(false);
    // The close button has no listener yet; its object goes out with the root so that the caller
    // can bind it.
    return {shop.root, &shop.close->gameObject()};
}

}  // namespace content
