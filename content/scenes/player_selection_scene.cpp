/*
 * Assembles the garage screen in code: a row of vehicles on podiums, a camera that travels between
 * them, the panels around the view, and the wiring from buttons to behaviour. One PlayerSelection
 * component is the hub. The row builder fills its vehicle list, the interface code hands it the
 * widgets it drives, and the buttons call its methods. Its current index is the shared state: two
 * small follower components read it on every update, to show the vehicle's name and to aim the
 * paint tools. Objects are created before the references that point at them, so the row comes
 * first, then the panels, then the close look, the click handlers and the key navigation.
 */
#include "content/scenes/player_selection_scene.h"

#include <string>

#include "content/frontend/loading_overlay.h"
#include "content/frontend/menu_widgets.h"
#include "content/frontend/paint_editor_panel.h"
#include "content/frontend/police_fleet.h"
#include "content/scenes/sound_manager_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/scene_lighting.h"
#include "game/frontend/buttons.h"
#include "game/frontend/camera_lerp_between_targets.h"
#include "game/frontend/camera_rotate.h"
#include "game/frontend/focus_navigator.h"
#include "game/frontend/garage_close_up.h"
#include "game/frontend/garage_idle_view.h"
#include "game/frontend/keep_width_in_view.h"
#include "game/frontend/load_scene.h"
#include "game/frontend/my_camera.h"
#include "game/frontend/player_selection.h"
#include "game/frontend/screen_keys.h"
#include "game/frontend/turntable.h"
#include "game/frontend/upright_place.h"
#include "game/frontend/vehicle_rotator.h"
#include "game/state/cash_update.h"

namespace content {

using game::CashUpdate;
using game::PlayerAttributes;
using game::Selection_Elements;

namespace {

using game::PlayerSelection;
using menu::onClick;
using menu::toggles;
namespace palette = ui::palette;

// Metres between two vehicles of the row, and where the camera stands for each.
constexpr float kSpacing = 14;
// Measured from a bay's origin, so each vehicle is seen from the same angle: to its left, above it
// and in front of it along negative z.
const bl::Vector3 kCameraOffset{-4.2f, 2.6f, -7.5f};
// How far a swipe turns the vehicle on show: degrees per pixel of a frame's movement, per
// second (a slow drag across half the screen turns it about half round).
constexpr float kSwipeDegreesPerPixel = 12;

// The paints the garage offers for the vehicle on show.
struct Paint {
    // Names both the swatch button's object and the material made for it.
    const char* name;
    bl::Color colour;
};
// The order here is the order of the swatches from left to right. The row is sized for four, so a
// longer list also needs a wider PaintRow.
constexpr Paint kPaints[] = {{"PaintBlue", bl::Color{0.10f, 0.25f, 0.85f, 1}},
                             {"PaintWhite", bl::Color{0.92f, 0.93f, 0.95f, 1}},
                             {"PaintBlack", bl::Color{0.06f, 0.06f, 0.08f, 1}},
                             {"PaintRed", bl::Color{0.80f, 0.08f, 0.10f, 1}}};

// Adds a renderer to the object and returns it, so that a caller can still adjust what the
// parameters don't cover, such as the offset or shadow casting.
bl::MeshRenderer& draw(bl::GameObject& o, const char* model, bl::Vector3 size, bl::Color colour,
                       bl::Shape shape = bl::Shape::Box) {
    auto& r = o.addComponent<bl::MeshRenderer>();
    r.model = model;
    r.shape = shape;
    r.size = size;
    r.material().setColor(colour);
    return r;
}

// Fills garage.Players and rig.targetPositions in the same pass, one entry each per fleet vehicle.
// Index i therefore means the same vehicle in the fleet table, the player list and the camera
// stops; leaving out an entry in just one of them would shift all the later ones.
void buildRow(bl::World& world, PlayerSelection& garage, game::CameraLerpBetweenTargets& rig) {
    bl::GameObject& root = world.createObject("Garage");
    garage.Garage = &root;
    bl::GameObject& floor = world.createObject("Floor", &root.transform());
    // Half the floor's thickness below zero, so that the top of a centred box lies at y = 0. With
    // N vehicles the floor runs from -14 to 14N + 14, while the bays run from 0 to 14(N - 1), so
    // no end of the row stands at an edge.
    floor.transform().setLocalPosition({kSpacing * static_cast<float>(kFleetSize) / 2, -0.05f, 0});
    draw(floor, "", {kSpacing * static_cast<float>(kFleetSize + 2), 0.1f, 40},
         bl::Color::hex(0x1c2333));
    for (std::size_t i = 0; i < kFleetSize; ++i) {
        const FleetVehicle& v = kFleet[i];
        const float x = kSpacing * static_cast<float>(i);
        bl::GameObject& bay = world.createObject("Bay" + std::to_string(i), &root.transform());
        bay.transform().setLocalPosition({x, 0, 0});
        // A drag across the screen turns the bay, podium and vehicle; the vehicle keeps its
        // slow turn on top.
        auto& swipe = bay.addComponent<game::VehicleRotator>();
        swipe.rotationSpeed = kSwipeDegreesPerPixel;
        bl::GameObject& podium = world.createObject("Turntable", &bay.transform());
        draw(podium, "", {7, 0.3f, 7}, bl::Color::hex(0x2e3a55), bl::Shape::Cylinder);
        bl::GameObject& ring = world.createObject("Ring", &bay.transform());
        ring.transform().setLocalPosition({0, 0.16f, 0});
        // Slightly wider and higher than the podium, which makes it show as a rim: centred discs
        // put the podium's top at 0.15 and the ring between 0.14 and 0.18, with 0.15 showing all
        // round.
        draw(ring, "", {7.3f, 0.04f, 7.3f}, bl::Color::hex(0x2f6bff), bl::Shape::Cylinder)
            .castShadows = false;
        bl::GameObject& lamp = world.createObject("Spot", &bay.transform());
        lamp.transform().setLocalPosition({0, 6, -2});
        auto& spot = lamp.addComponent<bl::Light>();
        spot.type = bl::LightType::Point;
        // The reach keeps each lamp mostly to its own bay. The neighbouring bay's origin is 14
        // across, 6 down and 2 along from the lamp, about 15.4 away and so just out of range.
        spot.range = 14;
        spot.intensity = 1.4f;
        spot.shadows = false;

        // A sibling of the podium under the bay: a swipe turns both through the bay, while the
        // Turntable added below turns the vehicle alone.
        bl::GameObject& model = world.createObject(v.name, &bay.transform());
        model.transform().setLocalPosition({0, 0.3f, 0});
        model.transform().setLocalEulerAngles({0, 35, 0});
        // The offsets are half the model's height (1.4 gives 0.7, 1.55 gives about 0.78), which
        // puts the bottom of the vehicle at its object's origin. A change of height needs a
        // matching change of offset.
        if (isMotorbike(i)) {
            draw(model, bl::models::motorbike, {0.8f, 1.4f, 2.2f}, v.colour).offset = {0, 0.7f, 0};
        } else {
            draw(model, bl::models::policeCar, {2.0f, 1.55f, 4.6f}, v.colour).offset = {0, 0.78f,
                                                                                        0};
        }
        model.addComponent<game::Turntable>();

        PlayerAttributes p;
        p.playerID = static_cast<int>(i);
        // The vehicle itself, not its bay. The paint tools take their target from this field, so
        // the podium and ring stay out of their reach.
        p.PlayerObject = &model;
        // Each quality is carried twice, from separate fleet fields: here speed, health,
        // acceleration and nitro, and in the _stat members topSpeed, armour, zeroToHundred and
        // nitroCharges. Retuning a vehicle means looking at both sets.
        p.Speed = v.speed;
        p.Health = v.health;
        p.Acceleration = v.acceleration;
        p.Nitro = v.nitro;
        p.Speed_stat = v.topSpeed;
        p.Health_stat = v.armour;
        p.Acceleration_stat = v.zeroToHundred;
        p.Nitro_stat = v.nitroCharges;
        // The lock state comes from the fleet table alone at this point. Unlock::Gems, for
        // example, gives Locked and UnlockThroughGems true and the other two false, while Owned
        // leaves all four false. A new kind of unlock would count as locked but need a flag of its
        // own here.
        p.Locked = v.unlock != FleetVehicle::Unlock::Owned;
        p.UnlockThroughCoins = v.unlock == FleetVehicle::Unlock::Coins;
        p.UnlockThroughGems = v.unlock == FleetVehicle::Unlock::Gems;
        p.UnlockThroughWatchVideo = v.unlock == FleetVehicle::Unlock::Videos;
        // Despite its name this holds the price for gem vehicles too; the UnlockThrough flags tell
        // which currency is meant.
        p.CoinsPrice = v.price;
        p.VideosToUnlock = v.videos;
        // Carries the display name, which NameFollows below puts into the stats panel.
        p.playerStats = v.displayName;
        garage.Players.push_back(p);

        // Hung from the garage root and not from the bay, because the bay turns with a swipe and
        // would swing the camera's stop round with it.
        bl::GameObject& spotFor =
            world.createObject("CameraSpot" + std::to_string(i), &root.transform());
        const bl::Vector3 eye{x + kCameraOffset.x, kCameraOffset.y, kCameraOffset.z};
        const bl::Vector3 look{x, 1.0f, 0};
        // Aims at a point 1 m above the middle of the bay. For bay 2, x is 28, the eye is at
        // (23.8, 2.6, -7.5) and the view direction is (4.2, -1.6, 7.5).
        spotFor.transform().setPositionAndRotation(eye, bl::Quaternion::lookRotation(look - eye));
        rig.targetPositions.emplace_back(&spotFor);
    }
}

// Builds one line of the stats panel and gives back two widgets: the bar as the return value and
// the number's label through the pointer reference. The name prefixes the four objects, so it must
// differ from row to row to keep them apart.
bl::Image& statRow(bl::GameObject& panel, const std::string& name, const std::string& caption,
                   float y, bl::Text*& number) {
    using namespace content::ui;
    label(panel, name + "Caption", caption, {{0, 0}, {24, y}, {170, 34}}, 24, palette::dim,
          bl::TextAlign::Left);
    rect(panel, name + "Track", {{0, 0}, {24, y + 36}, {300, 16}}, bl::Color::hex(0x1b2436));
    // Has the same rectangle as the track and is created after it, so the track shows wherever the
    // bar isn't filled.
    bl::Image& bar = image(panel, name + "Bar", {{0, 0}, {24, y + 36}, {300, 16}},
                           bl::Color::hex(0x3d8bff), "bar");
    bar.fillMethod = bl::FillMethod::Horizontal;
    // Starts empty, like the number beside it; the row only supplies the widgets, and their values
    // are set through the garage's Selection_UI.
    bar.setFillAmount(0);
    bar.raycastTarget = false;
    number = &label(panel, name + "Value", "", {{1, 0}, {-24, y}, {120, 34}}, 26, palette::text,
                    bl::TextAlign::Right);
    return bar;
}

}  // namespace

void buildPlayerSelection(bl::World& world) {
    using namespace content::ui;
    auto& lighting = world.createObject("Lighting").addComponent<bl::SceneLighting>();
    lighting.sky = bl::Color::hex(0x0d1424);
    lighting.ambient = {0.35f, 0.38f, 0.48f, 1};
    lighting.fog = false;
    bl::GameObject& sun = world.createObject("Sun");
    sun.transform().setLocalEulerAngles({55, -30, 0});
    sun.addComponent<bl::Light>().intensity = 0.9f;

    bl::GameObject& camera = world.createObject("GarageCamera");
    camera.addComponent<bl::Camera>().fieldOfView = 45;
    // Narrower than 4:3 (a phone held upright), the view opens so the whole vehicle stays in it.
    auto& keepWidth = camera.addComponent<game::KeepWidthInView>();
    // Repeats the camera's own field of view set above; change the two together.
    keepWidth.fieldOfView = 45;
    keepWidth.referenceAspect = 4.0f / 3.0f;
    auto& rig = camera.addComponent<game::CameraLerpBetweenTargets>();
    rig.moveSpeed = 2;
    // The close look's orbit round the vehicle on show; off until LOOK is pressed.
    auto& orbit = camera.addComponent<game::MyCamera>();
    orbit.Rotation.averageDistance = 6;
    orbit.Rotation.DistanceMinMax = {4, 9};
    orbit.Rotation.YLimit = {2, 40};
    orbit.Rotation.targetOffset = {0, -0.4f, 0};
    // The rig, this orbit and the idle orbit further down all sit on the one camera object. Both
    // orbits start switched off so that they don't compete with the rig for the camera's position.
    orbit.setEnabled(false);

    bl::GameObject& hub = world.createObject("PlayerSelection");
    auto& garage = hub.addComponent<PlayerSelection>();
    garage.mainCamera = &camera;
    buildRow(world, garage, rig);
    // Puts the camera at the first vehicle's stop straight away, so the scene doesn't open with a
    // journey from the origin. The check matters because front() on an empty list is undefined,
    // which is what an empty fleet would give.
    if (!rig.targetPositions.empty()) {
        const bl::Transform& first = rig.targetPositions.front()->transform();
        camera.transform().setPositionAndRotation(first.position(), first.rotation());
    }

    bl::GameObject& canvas = menu::screenCanvas(world, "GarageCanvas", 10);
    // A reference into the garage component, not a copy: each widget assigned to s below is one
    // the garage can then reach.
    Selection_Elements& s = garage.Selection_UI;

    bl::Button& back =
        button(canvas, "BackButton", "", {{0, 0}, {24, 24}, {80, 80}}, palette::decline);
    // Icons laid over buttons here are taken out of raycasting so that a click on the picture
    // reaches the button under it.
    image(back.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {40, 40}}, palette::text, "icon_back")
        .raycastTarget = false;
    label(canvas, "Title", "GARAGE", {{0, 0}, {124, 30}, {400, 70}}, 56, palette::gold,
          bl::TextAlign::Left)
        .bold = true;
    menu::Counter cash =
        menu::counter(canvas, "CashCounter", "coin", {{1, 0}, {-300, 30}, {240, 56}});
    menu::Counter gems =
        menu::counter(canvas, "GemsCounter", "gem", {{1, 0}, {-40, 30}, {200, 56}});
    // Runs once for cash and once for gems. The conditional on the left of the assignment picks
    // the member to set, so the cash pass sets only CashText and the gems pass only GemsText,
    // matching the flag switched on in each.
    for (auto [amount, isCash] : {std::pair{cash.amount, true}, std::pair{gems.amount, false}}) {
        auto& update = amount->gameObject().addComponent<CashUpdate>();
        update.cash = isCash;
        update.gems = !isCash;
        (isCash ? update.CashText : update.GemsText) = amount;
    }
    // The counter widget comes with a plus button, which has no handler on this screen, so both
    // are hidden.
    cash.plus->gameObject().setActive(false);
    gems.plus->gameObject().setActive(false);

    bl::GameObject& stats = panel(canvas, "StatsPanel", {{0, 0.5f}, {30, 40}, {370, 380}});
    // Upright, the vehicle fills the screen's width: the stats go below it, over the paints.
    auto& upright = stats.addComponent<game::UprightPlace>();
    // Anchored to the bottom left when upright. The paint row takes up 36 to 112 units above the
    // bottom edge, so a lift of 130 leaves a gap of 18.
    upright.anchor = {0, 1};
    upright.position = {30, -130};
    bl::Text& name =
        label(stats, "VehicleName", "", {{0.5f, 0}, {0, 18}, {340, 50}}, 36, palette::gold);
    name.bold = true;
    // Has no values until the four statRow calls fill one slot each through the reference, so the
    // text pointers can be copied only after them.
    bl::Text* numbers[4];
    s.Speed_Bar = &statRow(stats, "Speed", "TOP SPEED", 86, numbers[0]);
    // The Handling widgets show armour, as the caption says. Rows are 70 units apart, and the last
    // one's track ends at 296 + 36 + 16 = 348, inside the panel's height of 380.
    s.Handling_Bar = &statRow(stats, "Handling", "ARMOUR", 156, numbers[1]);
    s.Acceleration_Bar = &statRow(stats, "Acceleration", "0-100 KM/H", 226, numbers[2]);
    s.NITRO = &statRow(stats, "Nitro", "NITRO", 296, numbers[3]);
    s.Speed_text = numbers[0];
    s.Handling_text = numbers[1];
    s.Acceleration_text = numbers[2];
    s.NITRO_text = numbers[3];

    bl::Button& prev = button(canvas, "PrevButton", "", {{0.5f, 0.5f}, {-40, 40}, {90, 90}});
    image(prev.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {44, 44}}, palette::text, "icon_left")
        .raycastTarget = false;
    bl::Button& next = button(canvas, "NextButton", "", {{1, 0.5f}, {-40, 40}, {90, 90}});
    image(next.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {44, 44}}, palette::text, "icon_right")
        .raycastTarget = false;
    s.PrevBtn = &prev.gameObject();
    s.NextBtn = &next.gameObject();

    bl::GameObject& bottom = rect(canvas, "BottomBar", {{0.5f, 1}, {160, -30}, {900, 110}});
    bl::GameObject& price = rect(bottom, "PriceObject", {{0, 0.5f}, {0, 0}, {250, 80}},
                                 bl::Color{0.02f, 0.05f, 0.12f, 0.8f});
    price.getComponent<bl::Image>()->sprite = "pill";
    image(price, "Lock", {{0, 0.5f}, {10, 0}, {50, 50}}, palette::text, "icon_lock").raycastTarget =
        false;
    bl::Image& coinIcon =
        image(price, "CashIcon", {{0, 0.5f}, {68, 0}, {46, 46}}, bl::Color::white(), "coin");
    bl::Image& gemIcon =
        image(price, "GemIcon", {{0, 0.5f}, {68, 0}, {46, 46}}, bl::Color::white(), "gem");
    coinIcon.raycastTarget = gemIcon.raycastTarget = false;
    // Coin first, gem second; the order matters to whoever indexes the list. Both icons share one
    // rectangle in the price pill, so only one of them can sensibly be visible at a time.
    s.Currency = {&coinIcon, &gemIcon};
    s.playerPrice = &label(price, "Price", "", {{1, 0.5f}, {-16, 0}, {120, 50}}, 34, palette::gold,
                           bl::TextAlign::Right);
    s.priceObject = &price;
    bl::Button& buy =
        button(bottom, "BuyButton", "BUY", {{0, 0.5f}, {270, 0}, {250, 90}}, palette::accept, 40);
    s.BuyButton = &buy;
    // Spans 0 to 300 of the bar, over the price (0 to 250) and BUY (270 to 520). The video unlock
    // is thus an alternative to those two, and showing them together would make them overlap.
    bl::Button& unlock =
        button(bottom, "WatchVideoButton", "", {{0, 0.5f}, {0, 0}, {300, 90}}, palette::accept);
    image(unlock.gameObject(), "Icon", {{0, 0.5f}, {16, 0}, {44, 44}}, palette::text, "icon_video")
        .raycastTarget = false;
    label(unlock.gameObject(), "Caption", "UNLOCK", {{0.5f, 0}, {24, 8}, {220, 36}}, 26).bold =
        true;
    // The garage's BuyBtntext is the progress line on the video unlock button, not the caption of
    // BUY.
    garage.BuyBtntext = &label(unlock.gameObject(), "Progress", "",
                               {{0.5f, 1}, {24, -8}, {220, 36}}, 26, palette::gold);
    s.buywithWatchVideo = &unlock;
    bl::Button& play =
        button(bottom, "PlayButton", "SELECT", {{1, 0.5f}, {0, 0}, {300, 96}}, palette::accept, 42);
    image(play.gameObject(), "Icon", {{0, 0.5f}, {18, 0}, {44, 44}}, palette::text, "icon_play")
        .raycastTarget = false;
    s.PlayBtn = &play;
    bl::Button& freeCash = menu::iconButton(canvas, "FreeCashButton", "icon_video", "+500",
                                            {{1, 0}, {-40, 110}, {120, 110}}, palette::accept);

    menu::Dialog poor =
        menu::dialog(canvas, "InsufficientCashPanel", "NOT ENOUGH CASH", {620, 380});
    label(*poor.panel, "Text", "Earn cash on patrol, or watch a video for 500 more.",
          {{0.5f, 0}, {0, 110}, {540, 90}}, 30);
    bl::Button& poorVideo = button(*poor.panel, "VideoButton", "+500 VIDEO",
                                   {{0.5f, 1}, {-140, -36}, {250, 76}}, palette::accept, 28);
    bl::Button& poorOk = button(*poor.panel, "ContinueButton", "OK",
                                {{0.5f, 1}, {140, -36}, {250, 76}}, palette::button, 30);
    garage.InsufficientCashPanel = poor.root;

    bl::GameObject& popup = rect(canvas, "NotEnoughCurrency", {{0.5f, 0.5f}, {0, -150}, {520, 80}},
                                 bl::Color{0.6f, 0.1f, 0.1f, 0.95f});
    popup.getComponent<bl::Image>()->sprite = "pill";
    label(popup, "Text", "NOT ENOUGH GEMS", {{0.5f, 0.5f}, {0, 0}, {500, 60}}, 34).bold = true;
    popup.setActive(false);
    s.NotEnoughCurrency = &popup;

    menu::Dialog reward = menu::dialog(canvas, "REWARDPANEL", "FREE CASH", {560, 380});
    image(*reward.panel, "Icon", {{0.5f, 0}, {0, 90}, {110, 110}}, bl::Color::white(), "coin")
        .raycastTarget = false;
    label(*reward.panel, "Amount", "+500 CASH", {{0.5f, 0}, {0, 210}, {500, 60}}, 46, palette::gold)
        .bold = true;
    bl::Button& rewardOk = button(*reward.panel, "ContinueButton", "CONTINUE",
                                  {{0.5f, 1}, {0, -36}, {300, 76}}, palette::accept, 32);
    garage.REWARDPANEL = reward.root;

    game::LoadScene& overlay = buildLoadingOverlay(world);
    s.LoadingScreen = &overlay.gameObject();

    // The vehicle's name follows the one shown.
    struct NameFollows : bl::Component {
        bl::Ref<PlayerSelection> garage;
        bl::Ref<bl::Text> text;
        // Polls the index instead of waiting for an event, so the name follows whichever way the
        // selection changes. With an index outside the list, or an empty list, the last text
        // stays.
        void update() override {
            if (!garage || !text) return;
            const auto& ps = garage->Players;
            // The size is cast to int because comparing a negative index with an unsigned size
            // would turn it into a huge number.
            if (garage->current >= 0 && garage->current < static_cast<int>(ps.size())) {
                text->text = ps[static_cast<std::size_t>(garage->current)].playerStats;
            }
        }
    };
    auto& follows = stats.addComponent<NameFollows>();
    follows.garage = &garage;
    follows.text = &name;

    // Paint buttons under the stats: each puts its paint on the vehicle on show.
    bl::GameObject& paints = rect(canvas, "PaintRow", {{0, 1}, {30, -36}, {530, 76}},
                                  bl::Color{0.02f, 0.05f, 0.12f, 0.8f});
    paints.getComponent<bl::Image>()->sprite = "pill";
    std::vector<bl::Ref<game::Buttons>> swatches;
    float px = 12;
    for (const Paint& p : kPaints) {
        bl::Button& b = button(paints, p.name, "", {{0, 0.5f}, {px, 0}, {62, 62}}, p.colour);
        auto& paint = b.gameObject().addComponent<game::Buttons>();
        // The button only gets its material here. What it paints is filled in by PaintFollows,
        // since that depends on the vehicle on show.
        paint.Mat = bl::makeMaterial(p.name, p.colour);
        swatches.emplace_back(&paint);
        // A 62-unit swatch and a gap of 14. The swatches start at 12, 88, 164 and 240, which
        // leaves px at 316 for EDIT (to 412) and LOOK (424 to 520) within the row's 530.
        px += 76;
    }
    bl::Button& shop = button(paints, "PaintShopButton", "EDIT", {{0, 0.5f}, {px, 0}, {96, 62}},
                              palette::button, 26);
    game::RuntimeEdit& editor = buildPaintEditor(canvas, shop);
    bl::Button& look = button(paints, "LookButton", "LOOK", {{0, 0.5f}, {px + 108, 0}, {96, 62}},
                              palette::button, 26);

    // The close look: the camera orbits the vehicle on show, the garage's panels give way.
    bl::GameObject& closeUpCanvas = menu::screenCanvas(world, "CloseUpCanvas", 11);
    bl::Button& closeUpBack =
        button(closeUpCanvas, "CloseUpBack", "", {{0, 0}, {24, 24}, {80, 80}}, palette::decline);
    image(closeUpBack.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {40, 40}}, palette::text,
          "icon_back")
        .raycastTarget = false;
    label(closeUpCanvas, "Hint", "DRAG OR ARROWS TO TURN   WHEEL OR W / S TO ZOOM",
          {{0.5f, 1}, {0, -40}, {1100, 50}}, 30, palette::text);
    // A canvas of its own, hidden at first, so that the garage's panels can be switched off as a
    // whole while the close look keeps its back button and hint.
    closeUpCanvas.setActive(false);
    // Placed on the hub and not under either canvas, so hiding a canvas leaves this component's
    // own object active.
    auto& closeUp = hub.addComponent<game::GarageCloseUp>();
    closeUp.garage = &garage;
    closeUp.orbit = &orbit;
    closeUp.rig = &rig;
    closeUp.garageUi = &canvas;
    closeUp.closeUpUi = &closeUpCanvas;
    // Left alone, the camera turns slowly round the vehicle on show.
    auto& idleOrbit = camera.addComponent<game::CameraRotate>();
    idleOrbit.setEnabled(false);
    auto& idle = hub.addComponent<game::GarageIdleView>();
    idle.garage = &garage;
    idle.orbit = &idleOrbit;
    idle.rig = &rig;
    idle.closeUp = &closeUp;
    onClick(look, closeUp, &game::GarageCloseUp::Open);
    onClick(closeUpBack, closeUp, &game::GarageCloseUp::Close);
    // The paint buttons and the paint shop work on the vehicle on show.
    struct PaintFollows : bl::Component {
        bl::Ref<PlayerSelection> garage;
        std::vector<bl::Ref<game::Buttons>> swatches;
        bl::Ref<game::RuntimeEdit> editor;
        // Re-aims the paint tools at the current vehicle on each update. An index outside the list
        // returns early and leaves the previous targets in place.
        void update() override {
            if (!garage) return;
            const auto& ps = garage->Players;
            if (garage->current < 0 || garage->current >= static_cast<int>(ps.size())) return;
            bl::Ref<bl::GameObject> shown =
                ps[static_cast<std::size_t>(garage->current)].PlayerObject;
            for (const bl::Ref<game::Buttons>& b : swatches) {
                // Replaces the whole target list, so a swatch never keeps the vehicle shown
                // before.
                if (b) b->PaintObject = {shown};
            }
            // The swatches are cheap to reassign on every update, but the editor is refreshed only
            // when its target differs. After a move from vehicle 0 to 1, the next update finds the
            // old mesh, swaps it and calls Refresh once; later updates skip this.
            if (editor && editor->Mesh != shown) {
                editor->Mesh = shown;
                editor->Refresh();
            }
        }
    };
    auto& paintFollows = paints.addComponent<PaintFollows>();
    paintFollows.garage = &garage;
    // Copies the list of references, because the local vector ends with this function while the
    // component lives on.
    paintFollows.swatches = swatches;
    paintFollows.editor = &editor;

    onClick(back, garage, &PlayerSelection::BackBtn);
    onClick(prev, garage, &PlayerSelection::Previous);
    onClick(next, garage, &PlayerSelection::Next);
    onClick(buy, garage, &PlayerSelection::buyPlayer);
    onClick(unlock, garage, &PlayerSelection::WatchVideoToUnlockCar);
    onClick(play, garage, &PlayerSelection::PlayLevel);
    onClick(freeCash, garage, &PlayerSelection::WatchVIdeo);
    // The same handler as the +500 button on the main screen; this button also has a toggle for
    // the dialog it sits in.
    onClick(poorVideo, garage, &PlayerSelection::WatchVIdeo);
    toggles(poorVideo, nullptr, poor.root);
    onClick(poorOk, garage, &PlayerSelection::InsufficientCashGA);
    onClick(poorOk, garage, &PlayerSelection::HideMedb);
    toggles(poorOk, nullptr, poor.root);
    onClick(*poor.close, garage, &PlayerSelection::HideMedb);
    toggles(*poor.close, nullptr, poor.root);
    onClick(rewardOk, garage, &PlayerSelection::HideMedb);
    toggles(rewardOk, nullptr, reward.root);
    toggles(*reward.close, nullptr, reward.root);

    auto& nav = hub.addComponent<game::FocusNavigator>();
    // Three candidates, because which of these buttons is on offer depends on how the current
    // vehicle is unlocked.
    nav.firstFocus = {&play.gameObject(), &buy.gameObject(), &unlock.gameObject()};
    // Listed from the layers that open over the garage down to the garage's own back button, which
    // comes last because it leaves the screen. The paint editor's button is looked up by name, so
    // its canvas must have a child called CloseButton; rename them together.
    nav.backTargets = {&closeUpBack.gameObject(), &poor.close->gameObject(), &rewardOk.gameObject(),
                       &editor.Canvas->transform().find("CloseButton")->gameObject(),
                       &back.gameObject()};
    auto& keys = hub.addComponent<game::ScreenKeys>();
    keys.title = "Garage";
    // Each row holds the action, the keyboard keys and the gamepad buttons. These strings are only
    // the text of the help, so a change to the controls needs a change here too.
    keys.rows = game::ScreenKeys::WithNavigation(
        {{"Previous or next vehicle", "arrows to < or >, Enter", "D-pad, A"},
         {"Buy, unlock or select", "Enter on the button", "A"},
         {"Look closely (LOOK): turn, come closer", "arrows, W and S", "D-pad"}});
    buildSoundManager(world);
}

}  // namespace content
