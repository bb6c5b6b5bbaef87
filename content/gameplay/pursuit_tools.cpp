/*
 * Puts the police tools into the world: a spare police car, a swap offer on it and on other cars,
 * and the speed cameras with the screen that shows their results. buildPursuitTools first collects
 * the cars and gives each the same swap button and escort, then builds the capture canvas, then
 * the cameras, since every camera keeps a pointer to that one panel. The finished cameras hang
 * under one inactive object stored in the game controller. Cars, HUD and helicopter are looked up
 * in what was built before, so running this earlier would leave those links empty.
 */
#include "content/gameplay/pursuit_tools.h"

#include <string>

#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_places.h"
#include "content/gameplay/gameplay_vehicles.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "game/character/player_stats.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/objectives/check_speed.h"
#include "game/objectives/detect_player.h"
#include "game/objectives/helicopter_follow.h"
#include "game/objectives/rotate_itself.h"
#include "game/objectives/speed_capture_panel.h"
#include "packages/carphysics/car_controller.h"
#include "packages/minimap/minimap_icon.h"

namespace content {

using game::CrimeMissions;
using game::GameController;
using game::PlayerStats;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

constexpr int kCaptureOrder = 47;        // over the HUDs, under the hazards and the dialogs
constexpr float kSpeedCameraReach = 20;  // metres round a speed camera's head

// Adds the swap to one car. The button and escort are shared by all the cars that get it, and
// either may be null here, because the caller passes on the result of a lookup.
void offerSwap(GameplayBuild& b, GameObject& car, GameObject* swapButton,
               game::HelicopterFollow* escort) {
    auto& swap = car.addComponent<game::detectPlayer>();
    swap.shiftBtn = swapButton;
    swap.escort = escort;
    swap.game = &b.game;
}

// Builds the canvas and fills in the panel's pointers one by one, so a new field of the panel must
// be set here too. The pieces that pop up are created inactive. The flash, the slow bar and the
// coin text carry an AutoOff; the result box does not, and has an OK button instead.
game::SpeedCapturePanel& capturePanel(GameplayBuild& b) {
    GameObject& canvas = ui::canvas(b.world, "SpeedCapture", kCaptureOrder);
    auto& panel = canvas.addComponent<game::SpeedCapturePanel>();

    GameObject& flash = ui::layer(canvas, "ScreenShotFlash");
    flash.addComponent<bl::Image>().color = {1, 1, 1, 0.7f};
    flash.addComponent<game::AutoOff>();
    flash.setActive(false);
    panel.ScreenShotFlash = &flash;

    GameObject& result = ui::panel(canvas, "CaptureSpeedPanel",
                                   {{0.5f, 0.5f}, {0, -20}, {460, 330}}, "SPEED CAMERA");
    // The measured speed is right-aligned and the limit beside it left-aligned, so extra digits
    // grow away from the slash. The texts given here are only placeholders.
    panel.CapturedSpeed =
        &ui::label(result, "CapturedSpeed", "0", {{0.5f, 0}, {-40, 80}, {220, 110}}, 96,
                   ui::palette::gold, bl::TextAlign::Right);
    panel.RequireSpeed =
        &ui::label(result, "RequireSpeed", "/0KMH", {{0.5f, 0}, {110, 110}, {200, 60}}, 30,
                   ui::palette::dim, bl::TextAlign::Left);
    bl::Button& ok = ui::button(result, "CaptureOkButton", "OK", {{0.5f, 1}, {0, -24}, {260, 76}},
                                ui::palette::accept, 30);
    onClick(ok, panel, &game::SpeedCapturePanel::CaptureOKAD);
    result.setActive(false);
    panel.CaptureSpeedPanel = &result;

    GameObject& slow =
        ui::rect(canvas, "SlowSpeedBar", {{0.5f, 0}, {0, 230}, {460, 70}}, ui::palette::panel);
    ui::label(slow, "Caption", "TOO SLOW", {{0, 0.5f}, {20, 0}, {200, 50}}, 30,
              ui::palette::decline, bl::TextAlign::Left);
    panel.CapSlowSpeed = &ui::label(slow, "CapSlowSpeed", "0", {{1, 0.5f}, {-150, 0}, {110, 56}},
                                    40, ui::palette::text, bl::TextAlign::Right);
    panel.Req = &ui::label(slow, "Req", "/0KMH", {{1, 0.5f}, {-16, 0}, {130, 40}}, 24,
                           ui::palette::dim, bl::TextAlign::Right);
    slow.addComponent<game::AutoOff>();
    slow.setActive(false);
    panel.SlowSpeedBar = &slow;

    bl::Text& coins = ui::label(canvas, "CoinAnimation", "+0", {{0, 0}, {250, 36}, {200, 50}}, 40,
                                ui::palette::gold, bl::TextAlign::Left);
    coins.gameObject().addComponent<game::AutoOff>();
    coins.gameObject().setActive(false);
    panel.CoinAnimation = &coins;

    // The burst sits on the game controller's object, not on the canvas like the rest of the
    // panel. With looping and play-on-awake both off, nothing bursts when the level starts.
    auto& cash = b.game.gameObject().addComponent<bl::ParticleSystem>();
    cash.effect = bl::ParticleEffect::Confetti;
    cash.loop = false;
    cash.playOnAwake = false;
    panel.CashEffect = &cash;
    return panel;
}

// Builds one camera under the shared parent. The volumes and their components are made whether or
// not it is drawn, so the camera measures the same in a world without renderers. The index counts
// from 0 and the names from 1: index 0 becomes SpeedCamera1.
void speedCamera(GameplayBuild& b, GameObject& parent, const SpeedCameraSpot& spot, int index,
                 game::SpeedCapturePanel& panel, bool drawn) {
    GameObject& cam =
        b.world.createObject("SpeedCamera" + std::to_string(index + 1), &parent.transform());
    cam.transform().setPosition(spot.at);
    auto& box = cam.addComponent<bl::BoxCollider>();
    // The object is not rotated, so the box spans the road along x and suits only roads that run
    // along z. Its centre at 2 m puts the 4 m height on the ground. At 140 km/h, about 39 m/s, a
    // point crosses its 4 m depth in roughly a tenth of a second.
    box.setSize({CityLayout::kRoadWidth, 4, 4});
    box.setCenter({0, 2, 0});
    box.setIsTrigger(true);
    auto& check = cam.addComponent<game::CheckSpeed>();
    check.ReqSpeed = spot.reqSpeed;
    check.Reward = spot.reward;
    check.capture = &panel;
    // The camera's head on top of the pole turns to the player's car as it comes, and holds
    // still, facing the road, while a car is within its reach (a sphere, so turning it does not
    // move the volume).
    GameObject& head = b.world.createObject("Head", &cam.transform());
    // One metre outside the east kerb, at the same x as the pole below. The head is a child of the
    // camera and not of the pole, because the pole may not be built.
    head.transform().setLocalPosition({CityLayout::kRoadWidth * 0.5f + 1, 4.2f, 0});
    auto& reach = head.addComponent<bl::SphereCollider>();
    reach.setRadius(kSpeedCameraReach);
    reach.setIsTrigger(true);
    head.addComponent<game::RotateItself>();
    // From here on there are only meshes; anything the game needs for measuring must stay above
    // this line.
    if (!drawn) return;
    // The camera on its pole at the kerb, and the painted line it measures at.
    GameObject& pole = b.world.createObject("Pole", &cam.transform());
    pole.transform().setLocalPosition({CityLayout::kRoadWidth * 0.5f + 1, 0, 0});
    auto& look = pole.addComponent<bl::MeshRenderer>();
    look.model = bl::models::speedCamera;
    look.size = {0.6f, 4.5f, 0.6f};
    look.material().setColor(Color::hex(0x9aa0a6));
    GameObject& lens = b.world.createObject("Lens", &head.transform());
    // A child of the head, so it turns with it and shows where the camera looks.
    lens.transform().setLocalPosition({0, 0, 0.3f});
    auto& glass = lens.addComponent<bl::MeshRenderer>();
    glass.size = {0.4f, 0.35f, 0.7f};
    glass.material().setColor(Color::hex(0x2b2f3a));
    GameObject& line = b.world.createObject("Line", &cam.transform());
    // The paint is 2 cm thick and centred 2 cm up, so it spans 1 to 3 cm above the road and does
    // not flicker against the surface.
    line.transform().setLocalPosition({0, 0.02f, 0});
    auto& paint = line.addComponent<bl::MeshRenderer>();
    paint.size = {CityLayout::kRoadWidth, 0.02f, 0.4f};
    paint.castShadows = false;
    paint.material().setColor(Color::hex(0xffd24a));
}

}  // namespace

std::span<const SpeedCameraSpot> PursuitPlaces::speedCameras() {
    // Static, because the returned span points into this array. Each camera stands 60 m north of a
    // crossing, and both the speed asked for and the reward rise along the list. The order also
    // decides the numbers in the objects' names.
    static const SpeedCameraSpot spots[] = {
        {{CityLayout::roadCentre(3), 0, CityLayout::roadCentre(4) + 60}, 100, 100},
        {{CityLayout::roadCentre(1), 0, CityLayout::roadCentre(2) + 60}, 120, 150},
        {{CityLayout::roadCentre(5), 0, CityLayout::roadCentre(1) + 60}, 140, 200},
    };
    return spots;
}

CityLayout::Spawn PursuitPlaces::spareCar() {
    // At the west kerb facing north, just past the parked cars (the last of four ends 38 m past
    // the motorbike), out of the southbound lane: a car driven up the east lane stops beside it
    // short of the roadworks, and the kerb ahead of it runs clear past the first speed camera.
    const Vector3 bike = GameplayPlaces::bikeSpawn().position;
    // Derived from the motorbike's place, so moving the bike moves this car too. At 45 m past the
    // bike its position is 7 m beyond the end of the last parked car at 38 m.
    return {{CityLayout::roadCentre(3) - 5.4f, 0.2f, bike.z + 45}, bl::Quaternion::identity()};
}

void buildPursuitTools(GameplayBuild& b, game::HudKeyBindings& keys, bool drawn) {
    bl::World& world = b.world;
    GameController& game = b.game;

    GameObject& spare =
        buildPoliceCar(b, "SparePoliceCar", Color::hex(0x24509e), PursuitPlaces::spareCar());
    spare.addComponent<bl::minimap::MinimapIcon>().kind = bl::minimap::MinimapIconKind::PoliceCar;

    GameObject* swapButton = world.findIncludingInactive("VehicleHud/RccCanvas/SwapCarButton");
    // The escort stays null if there are no missions, no helicopter or no follow component on it;
    // the swap is still offered then.
    auto* missions = game.gameObject().getComponent<CrimeMissions>();
    game::HelicopterFollow* escort =
        missions && missions->Helicopter
            ? missions->Helicopter->getComponent<game::HelicopterFollow>()
            : nullptr;
    // The locked car may be missing, which leaves a null in this list; the loop that hands out the
    // swaps skips it. Of the players, only those with PlayerStats are taken.
    std::vector<GameObject*> cars{&spare, world.findIncludingInactive("LockedPoliceCar")};
    for (const bl::Ref<GameObject>& v : game.players) {
        if (v && v->getComponent<PlayerStats>()) cars.push_back(v.get());
    }
    for (GameObject* car : cars) {
        if (car) offerSwap(b, *car, swapButton, escort);
    }

    game::SpeedCapturePanel& panel = capturePanel(b);
    // Shown while the player drives, off a mission.
    GameObject& cameras = world.createObject("SpeedCameras");
    const auto spots = PursuitPlaces::speedCameras();
    for (std::size_t i = 0; i < spots.size(); ++i)
        speedCamera(b, cameras, spots[i], static_cast<int>(i), panel, drawn);
    // Switching this one parent turns all the cameras on or off together, volumes included.
    cameras.setActive(false);
    game.SpeedCheck = &cameras;
    // Must follow capturePanel, which creates the button found by this path. The button's panel is
    // still inactive, hence the lookup that includes inactive objects.
    keys.bind({bl::Key::Enter}, "",
              {world.findIncludingInactive("SpeedCapture/CaptureSpeedPanel/CaptureOkButton")});
}

}  // namespace content
