/*
 * Builds the phone's canvas with its pages and buttons, and wires them to a PhoneManager that
 * lives on a separate object. Clicks reach the manager, the officer or the pickups through small
 * callbacks, and key presses go through bindings on the top bar that point at the same buttons.
 * The vehicles are not built here: the manager receives a list of named builders, in the same
 * order as the buttons that ask for them. offerPhone runs later, finds the manager and the offers
 * panel by object name, and adds a second way into the phone.
 */
#include "content/gameplay/gameplay_phone.h"

#include <string>
#include <vector>

#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_vehicles.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/log/log.h"
#include "engine/ui/aspect_place.h"
#include "game/character/char_stats.h"
#include "game/character/phone_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/state/gameplay_events.h"
#include "game/vehicles/coll_controller.h"

namespace content {

using game::AutoAdWithSpin;
using game::CharStats;
using game::HudKeyBindings;
using game::PhoneManager;

namespace {

using bl::Color;
using bl::GameObject;

// Over the HUD, the dialogs and the offers panel, which can offer it; nothing else comes up
// while it freezes the game.
constexpr int kPhoneOrder = 57;

// The name is the button's caption and the colour goes to the function that fits out the vehicle,
// so one row keeps a button and its vehicle in step.
struct Callable {
    const char* name;
    Color colour;
};
// A row's position is at once its button, its product number and the argument of CarClicked, so
// reordering rows moves all three together. The size comes from PhoneManager: a missing row would
// leave a null name, which cannot be turned into a caption string.
constexpr Callable kCars[PhoneManager::kCars] = {
    {"PATROL", Color::hex(0x1d3f8f)},      {"SUV", Color::hex(0x111418)},
    {"INTERCEPTOR", Color::hex(0xe8ecf2)}, {"SEDAN", Color::hex(0x24509e)},
    {"MUSCLE", Color::hex(0x0d1f4a)},      {"HATCH", Color::hex(0x3c6fd1)},
    {"K-9 UNIT", Color::hex(0x2b3b2b)},    {"TRAFFIC", Color::hex(0xf2f4f7)},
    {"UNMARKED", Color::hex(0x5a5f66)},
};
// Bikes follow the cars in the product numbering: row j here is product kCars + j.
constexpr Callable kBikes[PhoneManager::kProducts - PhoneManager::kCars] = {
    {"PATROL BIKE", Color::hex(0xf2f4f7)},
    {"SPORT BIKE", Color::hex(0x1b4fb8)},
    {"TOURER", Color::hex(0x2b2f3a)},
};

GameObject& page(GameObject& phone, const char* name, const char* title) {
    // Under the phone's own title.
    GameObject& p = ui::rect(phone, name, {{0.5f, 0}, {0, 76}, {400, 554}});
    ui::label(p, "Title", title, {{0.5f, 0}, {0, 0}, {380, 44}}, 30, ui::palette::gold);
    return p;
}

// A page of buttons in two columns, each running `clicked(i)`.
std::vector<bl::Ref<GameObject>> grid(GameObject& p, const std::vector<std::string>& captions,
                                      std::function<void(int)> clicked) {
    std::vector<bl::Ref<GameObject>> out;
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        // Columns 192 apart with buttons 184 wide leave a gap of 8, and rows 84 apart with buttons
        // 72 high leave 12. Button 4, for example, is in the left column of the third row, at y =
        // 58 + 2 * 84 = 226.
        const float x = (i % 2 == 0 ? -96.0f : 96.0f);
        const float y = 58 + 84.0f * static_cast<float>(i / 2);
        bl::Button& button = ui::button(p, "Call" + std::to_string(i), captions[i],
                                        {{0.5f, 0}, {x, y}, {184, 72}}, ui::palette::button, 20);
        // Captured by value, since the click comes long after this function's parameters and loop
        // counter are gone.
        button.onClick.add([clicked, i] { clicked(i); });
        out.emplace_back(&button.gameObject());
    }
    return out;
}

}  // namespace

void buildPhone(GameplayBuild& b, GameObject& helicopter) {
    bl::World& world = b.world;
    CharStats& officer = b.officer;

    GameObject& root = ui::canvas(world, "Phone", kPhoneOrder);
    auto& shade = root.addComponent<bl::Image>();
    shade.color = {0.01f, 0.02f, 0.05f, 0.55f};
    // Its title clear of the banner at the top of a screen that lies.
    GameObject& phone = ui::panel(root, "Screen", {{0.5f, 0.5f}, {0, 25}, {440, 660}}, "PHONE");
    // The manager lives beside the phone, awake while the phone is put away.
    auto& manager = world.createObject("PhoneManager").addComponent<PhoneManager>();
    // The whole canvas, not just the panel, so the shade behind the phone belongs to the screen
    // the manager and the officer hold.
    manager.mainScreen = &root;
    officer.pHONE = &root;

    bl::Ref<PhoneManager> ref(&manager);
    // Turns a PhoneManager method without arguments into a click handler. The handler keeps its
    // own Ref and tests it on each click, so it does nothing once the Ref is empty.
    auto call = [ref](void (PhoneManager::*fn)()) {
        return [ref, fn] {
            if (ref) ((*ref).*fn)();
        };
    };
    // Page 0 is the main page, as the BACK button uses it; 1, 2 and 3 are cars, motorbikes and
    // pets, in the order of the main page's first three buttons.
    auto toPage = [ref](int n) {
        return [ref, n] {
            if (ref) ref->ShowPage(n);
        };
    };

    GameObject& main = page(phone, "MainPage", "CALL FOR BACKUP");
    manager.MainMenuPhone = &main;
    const char* mainCaptions[] = {"POLICE CARS", "MOTORBIKES", "PETS", "HELICOPTER", "FREE CASH"};
    std::vector<bl::Ref<GameObject>> mainButtons;
    for (int i = 0; i < 5; ++i) {
        bl::Button& button =
            ui::button(main, std::string("Page") + std::to_string(i + 1), mainCaptions[i],
                       {{0.5f, 0}, {0, 60 + 70.0f * static_cast<float>(i)}, {340, 64}},
                       i >= 3 ? ui::palette::gold : ui::palette::button, 26);
        // The first three buttons open pages, which is why their index is shifted by one past the
        // main page; the last two act at once.
        if (i < 3) {
            button.onClick.add(toPage(i + 1));
        } else if (i == 3) {
            button.onClick.add(call(&PhoneManager::SpawanHelicopter));
        } else {
            // Cash for a video; the phone closes as it is paid.
            button.onClick.add([] {
                // Looked up at the click rather than while building, so the pickups may be created
                // after the phone; without them the click does nothing.
                if (game::Coll_Controller* pickups = game::Coll_Controller::Instance.get())
                    pickups->FreeCashOnpHONE();
            });
        }
        mainButtons.emplace_back(&button.gameObject());
    }
    ui::label(main, "Hint", "Each call plays a short video", {{0.5f, 0}, {0, 410}, {380, 30}}, 20,
              ui::palette::dim);

    std::vector<std::string> cars, bikes, pets;
    for (const Callable& c : kCars)
        cars.emplace_back(c.name);
    for (const Callable& c : kBikes)
        bikes.emplace_back(c.name);
    for (const std::string& name : officer.PetsNames)
        pets.push_back(name);
    // The grid counts from 0 on its own page, and the offset shifts that to the product number.
    // With nine cars, the third motorbike is button 2 and asks for product 9 + 2 = 11.
    auto clicked = [ref](int offset) {
        return [ref, offset](int i) {
            if (ref) ref->CarClicked(offset + i);
        };
    };
    GameObject& carPage = page(phone, "CarPage", "POLICE CARS");
    const auto carCalls = grid(carPage, cars, clicked(0));
    GameObject& bikePage = page(phone, "BikePage", "MOTORBIKES");
    const auto bikeCalls = grid(bikePage, bikes, clicked(PhoneManager::kCars));
    GameObject& petPage = page(phone, "PetPage", "PETS");
    bl::Ref<CharStats> officerRef(&officer);
    // Pets are not products: their buttons go straight to the officer, with the index of the name
    // in PetsNames.
    const auto petCalls = grid(petPage, pets, [officerRef](int i) {
        if (officerRef) officerRef->ChangePetMobile(i);
    });
    manager.CarPanel = &carPage;
    manager.BikePanel = &bikePage;
    manager.PetPanel = &petPage;

    // Between the main page's hint and the BACK and CLOSE buttons, clear of both.
    GameObject& move = ui::rect(phone, "ChangePostion", {{0.5f, 1}, {0, -98}, {400, 44}},
                                {0.75f, 0.12f, 0.12f, 0.95f});
    ui::label(move, "Text", "No room here: move to an open spot", {{0.5f, 0.5f}, {0, 0}, {390, 44}},
              20);
    move.setActive(false);
    manager.ChangePostion = &move;

    bl::Button& back = ui::button(phone, "BackButton", "BACK", {{0, 1}, {24, -24}, {180, 70}},
                                  ui::palette::panel, 26);
    // The button belongs to the phone and not to a page, so one BACK serves all the pages.
    back.onClick.add(toPage(0));
    bl::Button& close = ui::button(phone, "ClosePhoneButton", "CLOSE (P)",
                                   {{1, 1}, {-24, -24}, {180, 70}}, ui::palette::decline, 24);
    close.onClick.add(call(&PhoneManager::DisableWannaWatch));

    // The vehicles it calls, built like the garage's.
    GameplayBuild copy = b;
    for (int i = 0; i < PhoneManager::kProducts; ++i) {
        const bool car = i < PhoneManager::kCars;
        const Color colour = car ? kCars[i].colour : kBikes[i - PhoneManager::kCars].colour;
        // The manager keeps these builders and can run them after this function has returned, so
        // each holds its own copy of the build data instead of a reference to b; mutable lets it
        // hand that copy on as non-const. Numbers in the names run on from cars to bikes: with
        // nine cars, the first bike is CalledBike10.
        manager.products.emplace_back(
            std::string(car ? "CalledCar" : "CalledBike") + std::to_string(i + 1),
            [copy, car, colour](GameObject& root) mutable {
                if (car) {
                    fitPoliceCar(copy, root, colour);
                } else {
                    fitPoliceBike(copy, root, colour, 1);
                }
            });
    }
    manager.HelicopterModel = &helicopter;
    manager.TpsForSpawn = &officer.gameObject();
    // A child of the officer, so the point 5 ahead of him moves and turns with him and needs no
    // updating.
    GameObject& spot = world.createObject("PhoneSpawn", &officer.transform());
    spot.transform().setLocalPosition({0, 0, 5});
    manager.TpsSp = &spot;

    // The phone's button, left of the reset button.
    GameObject* bar = world.findIncludingInactive("TopHud");
    bl::Ref<GameObject> openButton;
    // Without a top bar there is no open button and there are no keys, but the phone and its
    // manager are still complete.
    if (bar) {
        bl::Button& open = ui::button(*bar, "PhoneButton", "PHONE", {{1, 0}, {-300, 24}, {130, 96}},
                                      ui::palette::accept, 26);
        open.onClick.add(call(&PhoneManager::OpenPhone));
        openButton = &open.gameObject();
    }

    // Keys press the buttons of the page that is shown: 1 to 9 down a page, Backspace back.
    if (bar) {
        auto& keys = bar->addComponent<HudKeyBindings>();
        // P both closes and opens: the close button is listed first, ahead of the one in the top
        // bar.
        keys.bind({bl::Key::P}, "", {&close.gameObject(), openButton});
        // Digit i + 1 is tied to the button at position i of each of the four lists, and lists
        // that are too short are passed over. Key 4 thus covers HELICOPTER, the fourth car and a
        // fourth pet if there is one, but no motorbike, as there are three.
        for (int i = 0; i < 9; ++i) {
            std::vector<bl::Ref<GameObject>> targets;
            using List = const std::vector<bl::Ref<GameObject>>*;
            for (List list :
                 {List{&mainButtons}, List{&carCalls}, List{&bikeCalls}, List{&petCalls}}) {
                if (i < static_cast<int>(list->size())) targets.push_back((*list)[i]);
            }
            // Counts up from Digit1, which relies on the nine digit keys having consecutive values
            // in bl::Key.
            keys.bind({static_cast<bl::Key>(static_cast<int>(bl::Key::Digit1) + i)}, "", targets);
        }
        keys.bind({bl::Key::Backspace}, "", {&back.gameObject()});
    }
    // The phone starts put away. The manager and the key bindings sit on other objects, so
    // switching off the canvas leaves them as they are.
    root.setActive(false);
}

void offerPhone(GameplayBuild& b) {
    bl::World& world = b.world;
    GameObject* offers = world.findIncludingInactive("MissionOffers");
    bl::Transform* panel = offers ? offers->transform().find("FreeCashPanel") : nullptr;
    GameObject* hub = world.findIncludingInactive("PhoneManager");
    auto* manager = hub ? hub->getComponent<PhoneManager>() : nullptr;
    auto* clock = b.game.getComponent<AutoAdWithSpin>();
    // All three are checked before anything is created, so a scene lacking one gets a log line and
    // no half-wired button.
    if (!panel || !manager || !clock) {
        bl::logError("gameplay scene: no offers panel, phone or offer clock to offer the phone");
        return;
    }
    manager->offers = clock;
    GameObject& cash = panel->gameObject();
    // Beside the offer, under the corner minimap; below it on a screen held upright, clear of
    // the MREC in the bottom left corner.
    bl::Button& call = ui::button(cash, "PhoneOfferButton", "CALL BACKUP (P)",
                                  {{0.5f, 0.5f}, {400, 40}, {260, 96}}, ui::palette::gold, 24);
    call.gameObject().addComponent<bl::AspectPlace>().position = {130, 338};
    bl::Ref<PhoneManager> ref(manager);
    call.onClick.add([ref] {
        if (ref) ref->OpenFromOffer();
    });
    GameObject& move = ui::rect(cash, "ChanPosInOffPan", {{0.5f, 0.5f}, {400, 0}, {260, 96}},
                                {0.75f, 0.12f, 0.12f, 0.95f});
    ui::label(move, "Text", "No room here: move to an open spot", {{0.5f, 0.5f}, {0, 0}, {250, 90}},
              20);
    move.setActive(false);
    manager->ChanPosInOffPan = &move;

    // P calls from the panel while it is up (the phone's own P closes the phone first).
    if (GameObject* bar = world.findIncludingInactive("TopHud")) {
        // Adds to the bindings buildPhone put on the bar and creates none itself; if there are
        // none, the button still answers to a click.
        if (auto* keys = bar->getComponent<HudKeyBindings>())
            keys->bind({bl::Key::P}, "", {&call.gameObject()});
    }
}

}  // namespace content
