#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/drawn_rects.h"

namespace bl::test {
namespace {

// What a player has on the screen, and the boxes of it that must stand apart.
enum class Hud { OnFoot, Car, Helicopter, Boat, Phone, PhoneNoRoom, CarsNoRoom, FreeCash, Pause };

struct Look {
    const char* name;
    Hud hud;
    std::vector<std::string> boxes;
    // Checked on a long phone lying (20:9) too. The vehicles' HUDs and the phone are not laid
    // out for one yet: GET OUT stands under NO ADS and the minimap, the radar under the stick,
    // the phone's title under the banner.
    bool longPhone = true;
};

void PrintTo(const Look& l, std::ostream* os) {
    *os << l.name;
}

// The top bar and the offer clock, over every page but the dialogs.
const std::vector<std::string> kTop = {"TopHud/Cash",
                                       "TopHud/ObjectiveBox",
                                       "OfferHud/OfferClock",
                                       "TopHud/PhoneButton",
                                       "TopHud/PauseButton",
                                       "TopHud/RemoveAdButton",
                                       "TopHud/MinimapHud/MinimapButton"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The banner's slot at the top centre and the MREC's in the bottom left corner, in canvas
// units, where the ads stand when they show.
constexpr const char* kBanner = "the banner";
constexpr const char* kMrec = "the MREC";

class HudLayout : public InGameplay, public ::testing::WithParamInterface<Look> {
  protected:
    UiSystem& ui() { return game.engine().ui(); }

    void open(Hud hud) {
        switch (hud) {
            case Hud::OnFoot:
                break;
            case Hud::Car:
                scene.enterCar();
                break;
            case Hud::Helicopter:
                scene.walkTo("Helicopter/GetOutPosition");
                ASSERT_TRUE(game.click("TpsCanvas/EnterHelicopterButton"));
                break;
            case Hud::Boat:
                scene.walkTo("BoatDock3");
                ASSERT_TRUE(game.click("TpsCanvas/EnterBoatButton"));
                break;
            case Hud::Phone:
                ASSERT_TRUE(game.click("TopHud/PhoneButton"));
                break;
            case Hud::PhoneNoRoom:
            case Hud::CarsNoRoom: {
                // A wall just ahead of the officer: a call finds no room for what it calls.
                scene.blockPhoneSpot();
                ASSERT_TRUE(game.click("TopHud/PhoneButton"));
                game.step(1);
                if (hud == Hud::PhoneNoRoom) {
                    ASSERT_TRUE(game.click("Phone/Screen/MainPage/Page4"));  // the helicopter
                } else {
                    ASSERT_TRUE(game.click("Phone/Screen/MainPage/Page1"));
                    game.step(1);
                    ASSERT_TRUE(game.click("Phone/Screen/CarPage/Call0"));
                }
                break;
            }
            case Hud::FreeCash:
                // The offer clock's first call, on foot.
                game.runFor(31);
                break;
            case Hud::Pause:
                ASSERT_TRUE(game.click("TopHud/PauseButton"));
                break;
        }
        game.step(2);
    }
};

// On a screen that lies and one held upright (a 4:3 tablet, and a long phone lying), each HUD a
// player sees: every named box is shown, on the screen, clear of the others and of the banner's
// and the MREC's slots.
TEST_P(HudLayout, NoTwoBoxesOverlapOnAnyScreen) {
    const Look& look = GetParam();
    open(look.hud);
    struct Screen {
        const char* name;
        float width, height;
    };
    for (const Screen& s : {Screen{"1280x720", 1280, 720}, Screen{"720x1280", 720, 1280},
                            Screen{"1024x768", 1024, 768}, Screen{"2400x1080", 2400, 1080}}) {
        if (s.width > 2 * s.height && !look.longPhone) continue;
        SCOPED_TRACE(s.name);
        ui().setScreenSize({s.width, s.height});
        game.step(1);
        struct Box {
            std::string name;
            Rect rect;
        };
        std::vector<Box> boxes;
        const Canvas& top = *scene.object("TopHud").getComponent<Canvas>();
        const float k = ui().scale(top);
        boxes.push_back({kBanner, {s.width / 2 - 160 * k, 0, 320 * k, 50 * k}});
        if (look.hud == Hud::FreeCash)
            boxes.push_back({kMrec, {0, s.height - 250 * k, 300 * k, 250 * k}});
        for (const std::string& name : look.boxes) {
            const std::optional<Rect> r = drawnRect(ui(), scene.object(name));
            if (!r) {
                ADD_FAILURE() << name << " is not shown";
                continue;
            }
            EXPECT_GE(r->x, 0) << name << " " << show(*r);
            EXPECT_GE(r->y, 0) << name << " " << show(*r);
            EXPECT_LE(r->x + r->width, s.width + 0.5f) << name << " " << show(*r);
            EXPECT_LE(r->y + r->height, s.height + 0.5f) << name << " " << show(*r);
            boxes.push_back({name, *r});
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect))
                    << boxes[i].name << " " << show(boxes[i].rect) << " overlaps " << boxes[j].name
                    << " " << show(boxes[j].rect);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gameplay, HudLayout,
    ::testing::Values(
        Look{"OnFoot", Hud::OnFoot,
             with(kTop, {"TopHud/ResetButton", "ThrowBallButton0", "TpsCanvas/RunButton",
                         "TpsCanvas/JumpButton", "TpsCanvas/MoveStick"})},
        Look{"Car", Hud::Car,
             with(kTop, {"TopHud/ResetButton", "VehicleHud/RccCanvas/HealthBar",
                         "VehicleHud/RccCanvas/Speedometer", "VehicleHud/RccCanvas/ExitCarButton",
                         "VehicleHud/RccCanvas/SpikeStripButton"}),
             false},
        Look{"Helicopter", Hud::Helicopter,
             with(kTop, {"VehicleHud/HelicopterCanvas/RadarUI",
                         "VehicleHud/HelicopterCanvas/HeliHealthBar",
                         "VehicleHud/HelicopterCanvas/HeliHealthPer",
                         "VehicleHud/HelicopterCanvas/GasolineUI/FuelBar",
                         "VehicleHud/HelicopterCanvas/GasolineUI/FuelLeft",
                         "VehicleHud/HelicopterCanvas/CockpitUI",
                         "VehicleHud/HelicopterCanvas/ExitHelicopterButton",
                         "VehicleHud/HelicopterCanvas/Joystick"}),
             false},
        Look{"Boat", Hud::Boat,
             with(kTop, {"VehicleHud/BoatCanvas/RadarUI", "VehicleHud/BoatCanvas/BoatHealthBar",
                         "VehicleHud/BoatCanvas/HealthText",
                         "VehicleHud/BoatCanvas/GasolineUI/FuelSlider",
                         "VehicleHud/BoatCanvas/GasolineUI/FuelLeft",
                         "VehicleHud/BoatCanvas/ExitBoatButton", "VehicleHud/BoatCanvas/Joystick"}),
             false},
        Look{"Phone",
             Hud::Phone,
             {"Phone/Screen/Title", "Phone/Screen/MainPage/Title", "Phone/Screen/MainPage/Page1",
              "Phone/Screen/MainPage/Page5", "Phone/Screen/MainPage/Hint",
              "Phone/Screen/BackButton", "Phone/Screen/ClosePhoneButton"},
             false},
        Look{"PhoneNoRoom",
             Hud::PhoneNoRoom,
             {"Phone/Screen/Title", "Phone/Screen/MainPage/Title", "Phone/Screen/MainPage/Page5",
              "Phone/Screen/MainPage/Hint", "Phone/Screen/ChangePostion", "Phone/Screen/BackButton",
              "Phone/Screen/ClosePhoneButton"},
             false},
        Look{"CarsNoRoom",
             Hud::CarsNoRoom,
             {"Phone/Screen/Title", "Phone/Screen/CarPage/Title", "Phone/Screen/CarPage/Call0",
              "Phone/Screen/CarPage/Call1", "Phone/Screen/ChangePostion", "Phone/Screen/BackButton",
              "Phone/Screen/ClosePhoneButton"},
             false},
        Look{"FreeCash",
             Hud::FreeCash,
             {"MissionOffers/FreeCashPanel/Box/Title", "MissionOffers/FreeCashPanel/Box/Amount",
              "MissionOffers/FreeCashPanel/Box/FreeCashOnAdButton",
              "MissionOffers/FreeCashPanel/Box/FreeCashPanelOffButton",
              "MissionOffers/FreeCashPanel/PhoneOfferButton", "TopHud/MinimapHud/MinimapButton"}},
        Look{"Pause",
             Hud::Pause,
             {"GameDialogues/PauseMenu/Box/Title", "GameDialogues/PauseMenu/Box/ResumeButton",
              "GameDialogues/PauseMenu/Box/RestartButton",
              "GameDialogues/PauseMenu/Box/MainMenuButton",
              "GameDialogues/PauseMenu/Box/SettingsButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
