/*
 * Builds the title menu with its counters, daily reward, lucky wheel, store, settings, profile and
 * smaller dialogs. The widgets go onto four canvases whose order decides what covers what, and
 * MainMenu receives pointers to the panels and labels it works on. Two bindings are attached to
 * many buttons: onClick calls a MainMenu method, and toggles opens one panel and closes another.
 * The bindings come after the panels, since a button often refers to a dialog built later than
 * itself. Keyboard and gamepad focus and the key lists are set up last.
 */
#include "content/scenes/main_menu_scene.h"

#include "content/frontend/city_settings_row.h"
#include "content/frontend/daily_reward_panel.h"
#include "content/frontend/fortune_wheel_panel.h"
#include "content/frontend/loading_overlay.h"
#include "content/frontend/menu_widgets.h"
#include "content/frontend/store_panel.h"
#include "content/scenes/sound_manager_object.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_lighting.h"
#include "engine/ui/input_field.h"
#include "game/frontend/focus_navigator.h"
#include "game/frontend/graphic_setting.h"
#include "game/frontend/load_scene.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/screen_keys.h"
#include "game/frontend/user_name_manager.h"
#include "game/rewards/reward_timer.h"
#include "game/state/cash_update.h"
#include "game/state/keys.h"

namespace content {

namespace {

using game::MainMenu;
using menu::onClick;
using menu::toggles;
namespace palette = ui::palette;

constexpr const char* kPrivacyLink = "https://bluelight.example/privacy";
constexpr const char* kMoreGamesLink = "https://bluelight.example/games";
constexpr const char* kRateLink = "https://bluelight.example/rate";

// Canvases, back to front.
constexpr int kMenuOrder = 0;
// At 20 the counters lie over the title screen at 0 but under the daily reward and wheel at 25 and
// the dialogs at 30.
constexpr int kCountersOrder = 20;
constexpr int kScreensOrder = 25;
constexpr int kDialogsOrder = 30;

// Attaches one updater to the label it serves. The flag selects cash or gems, and just the
// matching text pointer is set, so one updater never writes the other currency.
void counterLabel(bl::Text& amount, bool cash) {
    auto& update = amount.gameObject().addComponent<CashUpdate>();
    update.cash = cash;
    update.gems = !cash;
    (cash ? update.CashText : update.GemsText) = &amount;
}

// The profile button is returned unbound along with the dialog, because the profile dialog it
// opens is built after the settings.
struct SettingsPanel {
    menu::Dialog dialog;
    bl::Button* profile;
};

// Builds the volume slider and the rows for steering, graphics and city, and connects each to its
// component. SAVE calls SettingSaveBtn and closes the dialog, while the close button just hides
// it. The slider and the choices act as soon as they are touched, before SAVE is pressed.
SettingsPanel buildSettings(bl::GameObject& dialogs, MainMenu& menu) {
    using namespace content::ui;
    menu::Dialog d = menu::dialog(dialogs, "SettingDialogue", "SETTINGS", {900, 650});
    bl::GameObject& p = *d.panel;
    label(p, "VolumeCaption", "VOLUME", {{0, 0}, {60, 110}, {220, 40}}, 30, palette::text,
          bl::TextAlign::Left);
    bl::Slider& volume = slider(p, "VolumeSlider", {{0, 0}, {300, 110}, {520, 40}}, 1);
    menu.volumeSlider = &volume;
    bl::Ref<MainMenu> self(&menu);
    // The new value is not passed on. ChangeVolume takes no argument, which is why the menu is
    // given the slider itself just above.
    volume.onValueChanged.add([self](float) {
        if (self) self->ChangeVolume();
    });

    label(p, "ControlsCaption", "STEERING", {{0, 0}, {60, 210}, {220, 40}}, 30, palette::text,
          bl::TextAlign::Left);
    static constexpr const char* kSchemes[3] = {"BUTTONS", "WHEEL", "TILT"};
    static constexpr const char* kSchemeIcons[3] = {"icon_arrows", "icon_steering", "icon_tilt"};
    // One index ties everything together: caption, icon, the entry in menu.controls and the
    // argument to control_Change. The buttons start at x 300, 480 and 660, so being 160 wide they
    // are 20 apart.
    for (int i = 0; i < 3; ++i) {
        bl::Button& b =
            menu::iconButton(p, std::string("Control") + kSchemes[i], kSchemeIcons[i], kSchemes[i],
                             {{0, 0}, {300 + static_cast<float>(i) * 180, 180}, {160, 100}});
        // The ring is 12 larger than the button in both directions, so it shows 6 around each
        // side. It marks the chosen scheme and ignores the pointer, leaving the press to the
        // button.
        bl::GameObject& mark =
            rect(b.gameObject(), "Mark", {{0.5f, 0.5f}, {0, 0}, {172, 112}}, palette::gold);
        mark.getComponent<bl::Image>()->sprite = "ring";
        mark.getComponent<bl::Image>()->raycastTarget = false;
        menu.controls[static_cast<std::size_t>(i)] = &mark;
        b.onClick.add([self, i] {
            if (self) self->control_Change(i);
        });
    }

    label(p, "GraphicsCaption", "GRAPHICS", {{0, 0}, {60, 330}, {220, 40}}, 30, palette::text,
          bl::TextAlign::Left);
    auto& graphics = p.addComponent<game::GraphicSetting>();
    static constexpr const char* kLevels[3] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        bl::Button& b = button(p, std::string("Graphics") + kLevels[i], kLevels[i],
                               {{0, 0}, {300 + static_cast<float>(i) * 180, 310}, {160, 70}},
                               palette::button, 26);
        bl::GameObject& mark =
            rect(b.gameObject(), "Mark", {{0.5f, 0.5f}, {0, 0}, {172, 82}}, palette::gold);
        mark.getComponent<bl::Image>()->sprite = "ring";
        mark.getComponent<bl::Image>()->raycastTarget = false;
        // The ring is stored under the same index that controlSet receives, so the order of
        // kLevels fixes which number means LOW, MEDIUM or HIGH.
        graphics.GLOW[static_cast<std::size_t>(i)] = &mark;
        bl::Ref<game::GraphicSetting> g(&graphics);
        b.onClick.add([g, i] {
            if (g) g->controlSet(i);
        });
    }

    label(p, "CityCaption", "CITY", {{0, 0}, {60, 430}, {220, 40}}, 30, palette::text,
          bl::TextAlign::Left);
    cityRow(p, {{0, 0}, {300, 410}, {100, 70}}, 112, 24);

    bl::Button& profile = menu::iconButton(p, "ProfileButton", "icon_user", "PROFILE",
                                           {{0, 1}, {60, -40}, {150, 100}});
    bl::Button& save =
        button(p, "SaveButton", "SAVE", {{1, 1}, {-60, -40}, {260, 80}}, palette::accept, 34);
    // The handler is attached before the toggle, so saving is bound ahead of closing the dialog.
    onClick(save, menu, &MainMenu::SettingSaveBtn);
    toggles(save, nullptr, d.root);
    toggles(*d.close, nullptr, d.root);
    return {d, &profile};
}

// Builds the officer's profile with two labels showing the stored name and age and two fields for
// new ones. UserNameManager sits on the panel and is given the labels; the fields reach it through
// the SAVE handler.
menu::Dialog buildProfile(bl::GameObject& dialogs, MainMenu& menu) {
    using namespace content::ui;
    menu::Dialog d = menu::dialog(dialogs, "PlayerProfile", "OFFICER PROFILE", {760, 520});
    bl::GameObject& p = *d.panel;
    auto& names = p.addComponent<game::UserNameManager>();
    image(p, "Avatar", {{0, 0}, {50, 100}, {150, 150}}, palette::button, "icon_user")
        .raycastTarget = false;
    names.UserName = &label(p, "Name", "", {{0, 0}, {230, 110}, {480, 50}}, 40, palette::gold,
                            bl::TextAlign::Left);
    names.AGEGET = &label(p, "Age", "", {{0, 0}, {230, 170}, {480, 40}}, 30, palette::text,
                          bl::TextAlign::Left);
    // Makes one text field at the left of the panel, with y as its distance from the top. The
    // transform and background are added before the input component, and the hint shows while the
    // field is empty.
    auto field = [&](const char* name, const char* hint, float y) -> bl::InputField& {
        bl::GameObject& o = p.world().createObject(name, &p.transform());
        o.addComponent<bl::RectTransform>().place({0, 0}, {50, y}, {420, 64});
        auto& bg = o.addComponent<bl::Image>();
        bg.color = bl::Color::hex(0x1b2436);
        bg.sprite = "field";
        auto& f = o.addComponent<bl::InputField>();
        f.placeholder = hint;
        return f;
    };
    bl::InputField& nameField = field("NameField", "Your name", 280);
    nameField.characterLimit = 16;
    nameField.contentType = bl::ContentType::Name;
    bl::InputField& ageField = field("AgeField", "Your age", 360);
    // Three digits are enough for an age, and the integer content type keeps letters out.
    ageField.characterLimit = 3;
    ageField.contentType = bl::ContentType::IntegerNumber;
    bl::Button& save = button(p, "ProfileSaveButton", "SAVE", {{1, 1}, {-50, -40}, {220, 80}},
                              palette::accept, 34);
    bl::Ref<game::UserNameManager> who(&names);
    bl::Ref<bl::InputField> n(&nameField), a(&ageField);
    // An empty field is passed over, so a player can change the name and leave the age as it was,
    // or the other way round. This handler is added before PlayerProfileSaveBtn, so the new values
    // are bound to be written ahead of the menu's own step.
    save.onClick.add([who, n, a] {
        if (!who) return;
        if (n && !n->text().empty()) who->UpdateUserName(*n);
        if (a && !a->text().empty()) who->UpdateUserAge(*a);
    });
    onClick(save, menu, &MainMenu::PlayerProfileSaveBtn);
    toggles(*d.close, nullptr, d.root);
    return d;
}

}  // namespace

// Builds the whole menu in the order title, counters, screens, dialogs and loading overlay, then
// binds the buttons. The panels must exist before the binding part, which takes their addresses.
void buildMainMenu(bl::World& world) {
    using namespace content::ui;
    // No camera: the title screen's backdrop covers the whole screen, so the world under it
    // is not drawn at all and the first frame comes sooner.
    auto& lighting = world.createObject("Lighting").addComponent<bl::SceneLighting>();
    lighting.sky = bl::Color::hex(0x14306e);
    lighting.fog = false;

    bl::GameObject& hub = world.createObject("MainMenu");
    auto& menu = hub.addComponent<MainMenu>();
    // Names the scene to go to from here; MainMenu reads it when it leaves the menu.
    menu.NextScene = Scenes::PlayerSelection;

    // The title screen.
    bl::GameObject& main = menu::screenCanvas(world, "MainMenuCanvas", kMenuOrder);
    menu.MainMenuCanvas = &main;
    bl::GameObject& page =
        rect(main, "MenuPage", {{0.5f, 0.5f}, {0, 0}, {1280, 720}}, bl::Color::hex(0x14306e));
    page.getComponent<bl::Image>()->sprite = "bg_menu";
    // The backdrop fills any screen; what sits on it keeps to its edges and middle.
    page.getComponent<bl::RectTransform>()->stretch();
    image(page, "Skyline", {{0.5f, 1}, {0, 0}, {1280, 320}}, bl::Color::hex(0x0c1a40), "skyline")
        .raycastTarget = false;
    image(page, "Badge", {{0, 0.5f}, {130, -40}, {200, 200}}, bl::Color::hex(0x2f6bff), "badge")
        .raycastTarget = false;
    label(page, "Title", "BLUELIGHT", {{0, 0.5f}, {350, -80}, {640, 110}}, 96, palette::text,
          bl::TextAlign::Left)
        .bold = true;
    label(page, "Subtitle", "CITY POLICE PATROL", {{0, 0.5f}, {356, 0}, {640, 44}}, 34,
          palette::gold, bl::TextAlign::Left);
    bl::Button& play = button(page, "PlayButton", "PLAY", {{0.5f, 0.5f}, {230, 120}, {380, 120}},
                              palette::accept, 60);
    image(play.gameObject(), "Icon", {{0, 0.5f}, {30, 0}, {56, 56}}, palette::text, "icon_play")
        .raycastTarget = false;
    onClick(play, menu, &MainMenu::PlayBtn);

    bl::GameObject& dock = rect(page, "Dock", {{0.5f, 1}, {0, -30}, {1180, 130}});
    struct DockButton {
        const char* name;
        const char* icon;
        const char* caption;
    };
    // The handlers below address these buttons by position: 0 daily reward, 1 wheel, 2 store, 3
    // free cash, 4 settings and 5 profile. Inserting or moving an entry means renumbering them,
    // and the accent colour that the loop gives to index 3.
    static constexpr DockButton kDock[] = {
        {"DailyRewardButton", "icon_gift", "DAILY"}, {"SpinButton", "icon_spin", "SPIN"},
        {"StoreButton", "icon_cart", "STORE"},       {"FreeCashButton", "icon_video", "+500"},
        {"SettingsButton", "icon_gear", "SETTINGS"}, {"ProfileButton", "icon_user", "PROFILE"},
    };
    bl::Button* dockButtons[std::size(kDock)];
    for (std::size_t i = 0; i < std::size(kDock); ++i) {
        // Buttons are 124 wide and start every 140, leaving gaps of 16. The last of the six starts
        // at 700 and ends at 824, which leaves the right part of the 1180 wide dock free.
        dockButtons[i] =
            &menu::iconButton(dock, kDock[i].name, kDock[i].icon, kDock[i].caption,
                              {{0, 0.5f}, {static_cast<float>(i) * 140, 0}, {124, 120}},
                              i == 3 ? palette::accept : palette::button);
    }
    bl::GameObject& links = rect(page, "Links", {{1, 1}, {-30, -30}, {330, 120}});
    bl::Button& privacy = menu::iconButton(links, "PrivacyPolicyButton", "icon_shield", "PRIVACY",
                                           {{0, 0.5f}, {0, 0}, {100, 100}});
    bl::Button& moreGames = menu::iconButton(links, "MoreGamesButton", "icon_games", "GAMES",
                                             {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    bl::Button& rate =
        menu::iconButton(links, "RateButton", "icon_star", "RATE", {{1, 0.5f}, {0, 0}, {100, 100}});
    bl::Button& exit =
        button(page, "ExitButton", "", {{0, 0}, {24, 24}, {64, 64}}, palette::decline);
    image(exit.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {30, 30}}, palette::text, "icon_power")
        .raycastTarget = false;

    // The ad-free countdown mirror, beside Play.
    bl::GameObject& adFree =
        rect(page, "TimerImageRemoveads", {{0.5f, 0.5f}, {230, 210}, {260, 50}},
             bl::Color{0.05f, 0.3f, 0.12f, 0.9f});
    adFree.getComponent<bl::Image>()->sprite = "pill";
    image(adFree, "Icon", {{0, 0.5f}, {8, 0}, {36, 36}}, palette::text, "icon_noads")
        .raycastTarget = false;
    menu.TimerTextRemoveAds = &label(adFree, "TimerTextRemoveAds", "",
                                     {{0.5f, 0.5f}, {20, 0}, {200, 44}}, 30, palette::text);
    menu.TimerImageRemoveads = &adFree;
    // The pill starts hidden, and MainMenu holds both it and its text so that it can show the
    // countdown.
    adFree.setActive(false);
    // The title canvas starts hidden as well. MainMenu holds it as MainMenuCanvas, and the back
    // button of the daily reward also switches it on.
    main.setActive(false);

    // Cash and gems over every screen but the dialogues.
    bl::GameObject& counters = menu::screenCanvas(world, "Counters", kCountersOrder);
    menu::Counter cash =
        menu::counter(counters, "CashCounter", "coin", {{1, 0}, {-300, 30}, {240, 56}});
    menu::Counter gems =
        menu::counter(counters, "GemsCounter", "gem", {{1, 0}, {-40, 30}, {200, 56}});
    counterLabel(*cash.amount, true);
    counterLabel(*gems.amount, false);
    // Both counters refresh themselves through counterLabel; the cash label is given to the menu
    // in addition.
    menu.totalCoins = cash.amount;

    // The daily reward and the wheel, each a screen of its own.
    bl::GameObject& screens = menu::screenCanvas(world, "MenuScreens", kScreensOrder);
    DailyRewardPanel daily = buildDailyRewardPanel(screens);
    menu.DailyReward = daily.root;
    menu.DailyRewardBackBtn = daily.backButton;
    // The timer belongs to the daily reward panel, but this label sits above the dock's first
    // button, so the countdown can be read without opening the panel.
    daily.timer->timeText2 = &label(dockButtons[0]->gameObject(), "Countdown", "",
                                    {{0.5f, 0}, {0, -26}, {140, 26}}, 20, palette::gold);
    FortuneWheelPanel wheel = buildFortuneWheelPanel(screens);
    // Both fields point at the same object, so hiding either one hides the wheel's whole screen.
    menu.SpinWheelCanvas = wheel.root;
    menu.SpinCanvas = wheel.root;
    // Read once while building: a value above 1 removes the shortcut from the daily reward to the
    // wheel. The handler further down reads the value again at each press and goes on only when it
    // is exactly 1.
    if (world.engine().store().getInt(Keys::Profile, 0) > 1) daily.toSpinButton->setActive(false);

    // Dialogues over everything.
    bl::GameObject& dialogs = menu::screenCanvas(world, "MenuDialogs", kDialogsOrder);
    SettingsPanel settings = buildSettings(dialogs, menu);
    menu.SettingDialogue = settings.dialog.root;
    menu::Dialog profile = buildProfile(dialogs, menu);
    menu.PlayerProfile = profile.root;
    StorePanel store = buildStorePanel(dialogs);
    menu.Shop = store.root;

    menu::Dialog exitDialog = menu::dialog(dialogs, "ExitDialogue", "LEAVING SO SOON?", {640, 360});
    label(*exitDialog.panel, "Question", "Do you want to quit Bluelight?",
          {{0.5f, 0}, {0, 110}, {560, 50}}, 32);
    bl::Button& yes = button(*exitDialog.panel, "YesButton", "QUIT",
                             {{0.5f, 1}, {-140, -40}, {240, 80}}, palette::decline, 32);
    bl::Button& no = button(*exitDialog.panel, "NoButton", "STAY",
                            {{0.5f, 1}, {140, -40}, {240, 80}}, palette::accept, 32);
    menu.ExitDialogue = exitDialog.root;

    menu::Dialog reward = menu::dialog(dialogs, "REWARDPANEL", "FREE CASH", {560, 380});
    image(*reward.panel, "Icon", {{0.5f, 0}, {0, 90}, {110, 110}}, bl::Color::white(), "coin")
        .raycastTarget = false;
    label(*reward.panel, "Amount", "+500 CASH", {{0.5f, 0}, {0, 210}, {500, 60}}, 46, palette::gold)
        .bold = true;
    bl::Button& rewardContinue = button(*reward.panel, "ContinueButton", "CONTINUE",
                                        {{0.5f, 1}, {0, -36}, {300, 76}}, palette::accept, 32);
    // The corner cross is hidden, which leaves CONTINUE as the button that closes this panel, so
    // its ContinueBtnGA handler runs whenever the player dismisses it.
    reward.close->gameObject().setActive(false);
    menu.REWARDPANEL = reward.root;

    menu::Dialog removeAds =
        menu::dialog(dialogs, "RemoveAdsPanel", "READY TO PATROL?", {680, 400});
    label(*removeAds.panel, "Offer", "Watch three videos in the city for 15 minutes without ads.",
          {{0.5f, 0}, {0, 110}, {600, 90}}, 30);
    bl::Button& likeAds = button(*removeAds.panel, "LikeAdsButton", "PLAY",
                                 {{0.5f, 1}, {0, -40}, {320, 84}}, palette::accept, 40);
    menu.RemoveAdsPanel = removeAds.root;

    game::LoadScene& overlay = buildLoadingOverlay(world, true);
    menu.LoadingScreen = &overlay.gameObject();

    // Bindings: each button's handler, then the panels it opens and closes.
    bl::GameObject* mainPage = &main;
    onClick(*dockButtons[0], menu, &MainMenu::DailyRewardBtn);
    toggles(*dockButtons[0], daily.root, nullptr);
    // Unlike its neighbours this button has no toggle, so showing the wheel is up to
    // MainToSpinBtn.
    onClick(*dockButtons[1], menu, &MainMenu::MainToSpinBtn);
    onClick(*dockButtons[2], menu, &MainMenu::StoreBtn);
    toggles(*dockButtons[2], store.root, nullptr);
    onClick(*dockButtons[3], menu, &MainMenu::WatchVIdeo);
    onClick(*dockButtons[4], menu, &MainMenu::SettingBtn);
    toggles(*dockButtons[4], settings.dialog.root, nullptr);
    onClick(*dockButtons[5], menu, &MainMenu::PlayerProfileBtn);
    toggles(*dockButtons[5], profile.root, nullptr);
    onClick(*settings.profile, menu, &MainMenu::PlayerProfileBtn);
    // A single press opens the profile and closes the settings, so the two dialogs do not lie on
    // top of each other.
    toggles(*settings.profile, profile.root, settings.dialog.root);
    // Either plus button leads to the same store panel; the separate handlers tell MainMenu which
    // counter was pressed.
    onClick(*cash.plus, menu, &MainMenu::CashPlusBtn);
    toggles(*cash.plus, store.root, nullptr);
    onClick(*gems.plus, menu, &MainMenu::GemsPlusBtn);
    toggles(*gems.plus, store.root, nullptr);
    bl::Ref<MainMenu> self(&menu);
    // Link buttons need two calls in a fixed order, the menu's handler and then the link, so they
    // use a lambda in place of onClick.
    privacy.onClick.add([self] {
        if (!self) return;
        self->PrivacyPolicyBtn();
        self->openLink(kPrivacyLink);
    });
    moreGames.onClick.add([self] {
        if (!self) return;
        self->MoreGamesBtn();
        self->openLink(kMoreGamesLink);
    });
    rate.onClick.add([self] {
        if (!self) return;
        self->LogEvent("MM_Rate_Us_Btn");
        self->openLink(kRateLink);
    });
    onClick(exit, menu, &MainMenu::ExitGamesBtn);
    toggles(exit, exitDialog.root, nullptr);
    onClick(yes, menu, &MainMenu::Exit);
    onClick(no, menu, &MainMenu::NoBtnInExit);
    toggles(no, nullptr, exitDialog.root);
    toggles(*exitDialog.close, nullptr, exitDialog.root);
    onClick(rewardContinue, menu, &MainMenu::ContinueBtnGA);
    toggles(rewardContinue, nullptr, reward.root);
    // No toggle closes the panel here; what follows the press is up to LikeAdsBtn. The cross below
    // does hide it, after HideMedb.
    onClick(likeAds, menu, &MainMenu::LikeAdsBtn);
    onClick(*removeAds.close, menu, &MainMenu::HideMedb);
    toggles(*removeAds.close, nullptr, removeAds.root);
    // The panel hands out its back button as an object, so the Button is fetched from it and has
    // to be present on that object.
    onClick(*store.backButton->getComponent<bl::Button>(), menu, &MainMenu::StoreBackBtn);
    toggles(*store.backButton->getComponent<bl::Button>(), nullptr, store.root);

    bl::Button& dailyBack = *daily.backButton->getComponent<bl::Button>();
    // Here the toggle is attached first, the reverse of the other buttons, so the title canvas is
    // switched on and the daily reward off before DailyToMain is called.
    toggles(dailyBack, mainPage, daily.root);
    onClick(dailyBack, menu, &MainMenu::DailyToMain);
    bl::Button& dailyToSpin = *daily.toSpinButton->getComponent<bl::Button>();
    bl::Ref<bl::GameObject> dailyRoot(daily.root);
    // The test comes before anything is hidden. With any value other than 1 the press changes
    // nothing and the daily reward stays open, so the player is not left without a panel.
    dailyToSpin.onClick.add([self, dailyRoot] {
        if (!self) return;
        if (self->engine().store().getInt(Keys::Profile, 0) != 1) return;
        if (dailyRoot) dailyRoot->setActive(false);
        self->RewardToSpinBtn();
    });
    onClick(*wheel.backButton->getComponent<bl::Button>(), menu, &MainMenu::SpinToMainMenu);

    // Keyboard and gamepad.
    auto& nav = hub.addComponent<game::FocusNavigator>();
    nav.firstFocus = {&play.gameObject()};
    // Listed from the front layer to the back: dialogs, then the full screens, then the title's
    // exit button. Exit has to stay last, because it remains active behind open panels and would
    // otherwise be chosen in place of closing them. With nothing else open it brings up the exit
    // dialog, whose cross is the first entry, so a second press closes it again.
    nav.backTargets = {&exitDialog.close->gameObject(),
                       &profile.close->gameObject(),
                       &settings.dialog.close->gameObject(),
                       store.backButton,
                       &rewardContinue.gameObject(),
                       &removeAds.close->gameObject(),
                       daily.noThanksButton,
                       daily.backButton,
                       wheel.backButton,
                       &exit.gameObject()};
    auto& keys = hub.addComponent<game::ScreenKeys>();
    keys.title = "Main menu";
    keys.rows = game::ScreenKeys::WithNavigation(
        {{"Play", "Enter on PLAY", "A"}, {"Quit the game", "Escape", "B"}});
    // The panels over the menu list their own keys while they are open.
    auto panelKeys = [](bl::GameObject& panel, std::string title,
                        std::vector<game::ScreenKeys::Row> rows) {
        // Placing the list on the panel ties it to the panel being active. Layer 1 ranks it above
        // the menu's own list, which leaves the layer at its default.
        auto& k = panel.addComponent<game::ScreenKeys>();
        k.title = std::move(title);
        k.rows = game::ScreenKeys::WithNavigation(std::move(rows));
        k.layer = 1;
    };
    // The wheel, daily reward and store get lists of their own, since their buttons do things the
    // menu's two rows do not mention.
    panelKeys(*wheel.root, "Lucky spin",
              {{"Spin the wheel (a video when no spin is left)", "Enter on SPIN", "A"},
               {"Double the prize with a video", "Enter on the video button", "A"},
               {"Back to the menu", "Escape", "B"}});
    panelKeys(*daily.root, "Daily reward",
              {{"Claim today's reward", "Enter on CLAIM", "A"},
               {"Double it with a video", "Enter on the video button", "A"},
               {"Back to the menu", "Escape", "B"}});
    panelKeys(*store.root, "Store",
              {{"Change the tab", "Left, Right, Enter", "D-pad, A"},
               {"Watch a video for cash or gems", "Enter on WATCH VIDEO", "A"},
               {"Close the store", "Escape", "B"}});

    buildSoundManager(world);
}

}  // namespace content
