/*
 * Assembles the playable city in one pass, creating world objects and wiring them to a shared
 * GameController. Local helpers build the cameras, garage, roadworks, traffic, navigation and key
 * bindings, and buildGameplayScene calls them in between builders from other headers. A
 * GameplayBuild passed by reference carries what earlier steps made, such as the chase cameras and
 * radars, to later ones. Order therefore matters: cameras come before vehicles, HUD pages before
 * the parts that use them, and buttons before the keys that press them. The vehicle camera rigs
 * are switched off late, once the builders that attach to them have run.
 */
#include "content/scenes/gameplay_scene.h"

#include <string>
#include <vector>

#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "content/frontend/police_fleet.h"
#include "content/gameplay/armed_hud.h"
#include "content/gameplay/armed_vehicles.h"
#include "content/gameplay/bus_stops.h"
#include "content/gameplay/car_pickups.h"
#include "content/gameplay/car_tools_hud.h"
#include "content/gameplay/enemy_units.h"
#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_day_night.h"
#include "content/gameplay/gameplay_dialogues.h"
#include "content/gameplay/gameplay_draw_distance.h"
#include "content/gameplay/gameplay_hud.h"
#include "content/gameplay/gameplay_minimap.h"
#include "content/gameplay/gameplay_officer.h"
#include "content/gameplay/gameplay_panel_guards.h"
#include "content/gameplay/gameplay_pedestrians.h"
#include "content/gameplay/gameplay_pets.h"
#include "content/gameplay/gameplay_phone.h"
#include "content/gameplay/gameplay_places.h"
#include "content/gameplay/gameplay_street_lamps.h"
#include "content/gameplay/gameplay_street_reactions.h"
#include "content/gameplay/gameplay_vehicles.h"
#include "content/gameplay/mode_one_levels.h"
#include "content/gameplay/pursuit_tools.h"
#include "content/gameplay/service_panels.h"
#include "content/gameplay/speed_trials.h"
#include "content/gameplay/street_furniture.h"
#include "content/gameplay/street_props.h"
#include "content/gameplay/world_hazards.h"
#include "content/missions/air_sea_levels.h"
#include "content/missions/missions_build.h"
#include "content/scenes/sound_manager_object.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_lighting.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "game/character/char_stats.h"
#include "game/character/health_manager.h"
#include "game/gameplay/banner_strip.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/radar_system.h"
#include "packages/carphysics/car_camera.h"
#include "packages/carphysics/car_controller.h"
#include "packages/character/third_person_camera.h"
#include "packages/hudnav/hud_navigation_system.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_route.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_follow_camera.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_spawner.h"

namespace content {

using game::bikeHandler;
using game::CharStats;
using game::GameController;
using game::HealthManager;
using game::HudKeyBindings;
using game::Level_Data;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;

using Defaults = GameplaySceneDefaults;

// The length of this array sets how many parked cars buildTraffic makes, and the same index picks
// the place from GameplayPlaces::parkedCar. A fifth colour would ask for parkedCar(4), so a place
// has to exist for it.
constexpr Color kCivilians[] = {Color::hex(0xb8b8b8), Color::hex(0x8a1c1c), Color::hex(0xe0d8c0),
                                Color::hex(0x2d5a2d)};

// Gives an object a camera with the scene's far clip. The returned reference lets a caller adjust
// it afterwards, as minimapCamera does with its own range.
bl::Camera& camera(GameObject& o, float depth = 0) {
    auto& c = o.addComponent<bl::Camera>();
    c.farClip = Defaults::farClip;
    c.depth = depth;
    return c;
}

// An overhead camera for the minimap, riding on `parent`; off until the minimap shows it.
bl::Camera& minimapCamera(GameObject& parent, const char* name) {
    // As a child of the parent the camera moves and turns with it, and the position and angles
    // below are local offsets.
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition({0, Defaults::minimapHeight, 0});
    // A pitch of 90 degrees turns the view straight down onto the parent.
    o.transform().setLocalEulerAngles({90, 0, 0});
    bl::Camera& c = camera(o, -10);
    // Replaces the far clip that camera() has just set. The view reaches 50 units below the
    // parent's origin, so the ground under a raised camera rig or a flying helicopter stays in
    // view down to that depth.
    c.farClip = Defaults::minimapHeight + 50;
    c.setEnabled(false);
    return c;
}

// Turns a place from the layout into an empty object, because Level_Data holds its spawn points as
// objects and not as coordinates.
GameObject& spawnPoint(bl::World& world, const char* name, GameplayPlaces::Spawn at) {
    GameObject& o = world.createObject(name);
    o.transform().setPositionAndRotation(at.position, at.rotation);
    return o;
}

// Creates one view each for walking, car, motorbike and boat, and registers both the camera and
// the object it hangs on with the controller. It also fills b.carCamera, b.bikeCamera and the
// officer's Camera, so it runs before the vehicle builders that receive b. The rigs are returned
// still active; hideVehicleCameras turns them off later.
GameplayCameras buildCameras(GameplayBuild& b, GameObject& officer) {
    GameController& game = b.game;
    bl::World& world = b.world;

    GameObject& tps = world.createObject("TpsCam");
    const GameplayPlaces::Spawn start = GameplayPlaces::officerStart();
    // The offset is turned by the start rotation before it is added, so the camera begins 5 units
    // behind and 2.2 above the officer's start whichever way he faces there.
    tps.transform().setPositionAndRotation(start.position + start.rotation * Vector3{0, 2.2f, -5},
                                           start.rotation);
    game.CharCam = &camera(tps);
    auto& orbit = tps.addComponent<bl::character::ThirdPersonCamera>();
    orbit.target = &officer;
    orbit.distance = 6;
    orbit.height = 2.8f;
    game.TpsCam = &tps;

    GameObject& rig = world.createObject("RccCam");
    auto& chase = rig.addComponent<bl::carphysics::CarCamera>();
    // The chase component sits on the rig and the lens on a child, so switching the rig object on
    // or off takes the camera with it.
    GameObject& lens = world.createObject("CarCamera", &rig.transform());
    game.CarCam = &camera(lens);
    chase.camera = game.CarCam;
    game.Rcc_cam = &rig;
    b.carCamera = &chase;
    b.officer.Camera = &chase;

    GameObject& bikeRig = world.createObject("BikeFollowCamera");
    game.BikeCam = &camera(bikeRig);
    b.bikeCamera = &bikeRig.addComponent<bl::motorbike::BikeFollowCamera>();
    game.BikeFollowCamera = &bikeRig;

    GameObject& boatRig = world.createObject("BoatMainCamera");
    game.BoatMyCamera = &camera(boatRig);
    auto& follow = boatRig.addComponent<bl::character::ThirdPersonCamera>();
    follow.distance = 13;
    follow.height = 5;
    game.BoatMainCamera = &boatRig;
    return {*game.CharCam, *game.CarCam, *game.BikeCam, *game.BoatMyCamera, rig, bikeRig, boatRig};
}

// Switching off a rig also switches off its children, which include the car lens and the minimap
// cameras hung there by buildNavigation. The on-foot camera is left alone, so the scene starts
// with that view.
void hideVehicleCameras(const GameplayCameras& cameras) {
    cameras.carRig.setActive(false);
    cameras.bikeRig.setActive(false);
    cameras.boatRig.setActive(false);
}

// The minimap, the route and the on-screen markers; a minimap camera rides on the officer, on
// each vehicle's camera and on the helicopter. Returns the minimap, with its route.
bl::minimap::Minimap& buildNavigation(bl::World& world, GameController& game,
                                      const GameplayCameras& cameras, GameObject& officer,
                                      GameObject& helicopter) {
    GameObject& nav = world.createObject("Navigation");
    auto& map = nav.addComponent<bl::minimap::Minimap>();
    auto& route = nav.addComponent<bl::minimap::MinimapRoute>();
    map.route = &route;
    game.MiniMap = &map;
    game.Route = &route;
    auto& hud = nav.addComponent<bl::hudnav::HudNavigationSystem>();
    game.Shyshtem_HUd = &hud;
    // The overhead cameras are all made disabled, and the motorbike rig carries two of them. They
    // are children of the rigs and of the helicopter, so this function runs after buildCameras and
    // buildHelicopter.
    game.TpsMinimap = &minimapCamera(officer, "TpsMinimap");
    game.CarMiniMap = &minimapCamera(cameras.carRig, "CarMiniMap");
    game.BikeMiniMap = &minimapCamera(cameras.bikeRig, "BikeMiniMap");
    game.BikeCamMini = &minimapCamera(cameras.bikeRig, "BikeCamMini");
    game.HeliMinimap = &minimapCamera(helicopter, "HeliMinimap");
    game.BoatMinimap = &minimapCamera(cameras.boatRig, "BoatMinimap");
    // The scene starts on foot, so the officer's overhead camera is the one shown, and the markers
    // and the route below take the officer as their origin too.
    map.showCamera(game.TpsMinimap.get());
    hud.playerCamera = &cameras.onFoot;
    hud.playerTransform = &officer;
    route.startingPoint = &officer;
    return map;
}

// The garage's police cars and motorbikes in the fleet's order, and the locked car; returns the
// garage's.
std::vector<bl::Ref<GameObject>> buildPlayers(GameplayBuild& b) {
    GameController& game = b.game;
    // Every police car and motorbike of the garage, in its order, so each choice is placed.
    const int count = static_cast<int>(kFleetSize);
    // Bay 0 belongs to the locked car built after the loop, so fleet index i takes bay i + 1:
    // index 0 stands in bay 1 and index 2 in bay 3.
    for (int i = 0; i < count; ++i) {
        const FleetVehicle& look = kFleet[static_cast<std::size_t>(i)];
        const bool bike = isMotorbike(static_cast<std::size_t>(i));
        // Vehicle 0 and 1 wait in their own bays; the others stay away until chosen.
        GameplayPlaces::Spawn at = GameplayPlaces::parkingBay(i + 1);
        if (i == 1) {
            // The second vehicle gives up bay 2 for the motorbike spawn, moved 4 units along world
            // z so that it does not stand on SpawnPointBike, which uses the same place unshifted.
            at = GameplayPlaces::bikeSpawn();
            at.position += Vector3{0, 0, 4};
        }
        GameObject& v = bike ? buildPoliceBike(b, look.name, look.colour, at, 3)
                             : buildPoliceCar(b, look.name, look.colour, at);
        // The handler is given b.bikeHud as it stands at this moment, so the HUD has to be built
        // before this loop runs.
        if (bike) {
            if (auto* handler = v.getComponent<bikeHandler>()) handler->bikeHud = b.bikeHud;
        }
        // Inactive vehicles are pushed too, in loop order, so an index into players matches the
        // index into kFleet. The locked car is not pushed here, which keeps the two aligned.
        game.players.emplace_back(&v);
        if (i >= 2) v.setActive(false);
    }
    game.lastActivePlayerVehicle = game.players[0];
    buildPoliceCar(b, "LockedPoliceCar", Color::hex(0xd8dde6), GameplayPlaces::parkingBay(0), true);

    Level_Data free;
    free.SpawnPoint = &spawnPoint(b.world, "SpawnPoint", GameplayPlaces::carSpawn());
    free.SpawnPointBike = &spawnPoint(b.world, "SpawnPointBike", GameplayPlaces::bikeSpawn());
    free.LevelObject = &b.world.createObject("FreeRoam");
    free.Objectives = "Patrol the city";
    // This stores a copy of the local, so its fields have to be filled in before the call.
    game.levels.push_back(free);
    // Returned by value: the caller keeps the garage as it is now, whatever is added to the
    // controller's list afterwards.
    return game.players;
}

// A row of concrete barriers with cones in front, closing one lane.
GameObject& buildRoadworks(bl::World& world) {
    const GameplayPlaces::Spawn at = GameplayPlaces::roadworks();
    GameObject& works = world.createObject("Roadworks");
    works.setTag("obstacle");
    works.transform().setPositionAndRotation(at.position, at.rotation);
    // Half the road less 0.4, so a road 12 wide would give a wall of 5.6. The collider and the
    // spacing of the blocks both follow from this number.
    constexpr float kWidth = CityLayout::kRoadWidth * 0.5f - 0.4f;
    // One box on the parent covers the whole row; the blocks and cones get no colliders here. Its
    // centre is at half its height, 0.55 of 1.1, so its bottom lies at the parent's origin.
    auto& wall = works.addComponent<bl::BoxCollider>();
    wall.setSize({kWidth, 1.1f, 0.7f});
    wall.setCenter({0, 0.55f, 0});
    for (int i = 0; i < 3; ++i) {
        // The centres fall at minus a third, zero and plus a third of the width, and each block is
        // 0.1 narrower than a third to leave a gap. With a width of 5.6 that gives x of about
        // -1.87, 0 and 1.87, and blocks about 1.77 wide.
        const float x = (static_cast<float>(i) - 1) * kWidth / 3;
        GameObject& block = world.createObject("Barrier", &works.transform());
        block.transform().setLocalPosition({x, 0.55f, 0});
        auto& r = block.addComponent<bl::MeshRenderer>();
        r.model = bl::models::barrier;
        r.size = {kWidth / 3 - 0.1f, 1.1f, 0.7f};
        r.material().setColor(Color::hex(0xe8e2d6));
        GameObject& cone = world.createObject("Cone", &works.transform());
        cone.transform().setLocalPosition({x, 0.4f, -2.5f});
        auto& c = cone.addComponent<bl::MeshRenderer>();
        c.model = bl::models::trafficCone;
        c.size = {0.45f, 0.8f, 0.45f};
        c.material().setColor(Color::hex(0xff6a00));
    }
    return works;
}

// The parked cars and `count` traffic cars on the city's lanes, kept around `mainCamera` (a car
// left far behind comes back out of its sight); returns them all.
std::vector<bl::Ref<GameObject>> buildTraffic(GameplayBuild& b, const City& city, int count,
                                              bl::Camera& mainCamera) {
    GameController& game = b.game;
    GameObject& root = b.world.createObject("EnvirnmentCars");
    for (int i = 0; i < static_cast<int>(std::size(kCivilians)); ++i) {
        game.EnvirnmentCars.emplace_back(
            &buildParkedCar(root, GameplayPlaces::parkedCar(i), kCivilians[i]));
    }
    // With a count of zero, as in the headless options, or a city without lanes, just the parked
    // cars are returned and game.Spawner is not set here.
    if (count <= 0 || !city.lanes) return game.EnvirnmentCars;
    auto& spawner = root.addComponent<bl::traffic::TrafficSpawner>();
    // Lanes, count and camera have to be in place before spawn(), because the cars are read back
    // straight after it.
    spawner.lanes = city.lanes;
    spawner.count = count;
    spawner.mainCamera = &mainCamera;
    spawner.spawn();
    // Empty entries are skipped. Spawned cars follow the parked ones in one list, which the draw
    // distance step later receives.
    for (const auto& car : spawner.cars()) {
        if (car) game.EnvirnmentCars.emplace_back(&car->gameObject());
    }
    game.Spawner = &spawner;
    return game.EnvirnmentCars;
}

// The gamepad comes in as these keys (its Y as E, Start and B as Escape) and its A as "Jump",
// which also confirms a dialog's first choice. Each key presses the buttons its builders hold,
// in order of preference.
HudKeyBindings& buildKeyBindings(GameObject& on, const OnFootButtons& foot,
                                 const VehicleButtons& vehicle, const TopBarButtons& top,
                                 const DialogueButtons& dialogs) {
    using bl::Key;
    auto& keys = on.addComponent<HudKeyBindings>();
    // One key both enters and leaves a vehicle because the on-foot and the vehicle buttons share
    // this list.
    keys.bind({Key::E}, "",
              {foot.enterCar, foot.enterBike, foot.enterHelicopter, foot.enterBoat, foot.unlock,
               vehicle.exitCar, vehicle.exitBike, vehicle.exitHelicopter, vehicle.exitBoat});
    keys.bind({Key::F}, "", {foot.changePet, foot.changeCharacter});
    keys.bind({Key::Tab}, "", {vehicle.swapCar});
    keys.bind({Key::R}, "", {vehicle.bikeReset, top.reset});
    // The motorbike's own buttons: nitro, jump and siren.
    keys.bind({Key::LeftShift}, "", {vehicle.bikeNitro});
    keys.bind({Key::Space}, "", {vehicle.bikeJump});
    keys.bind({Key::L}, "", {vehicle.bikeSiren});
    // Escape prefers the innermost screen: saving the settings, then resuming, then pausing. With
    // pause listed first it would be preferred over closing the dialog on top.
    keys.bind({Key::Escape}, "", {dialogs.settingsSave, dialogs.resume, top.pause});
    keys.bind({Key::Enter}, "Jump", {dialogs.resume, dialogs.repairOnAd, dialogs.failedRestart});
    keys.bind({Key::Digit1}, "", {dialogs.repairOnAd});
    keys.bind({Key::Digit2}, "", {dialogs.repairOnCash});
    keys.bind({Key::Digit3}, "", {dialogs.damageFail});
    keys.bind({Key::Backspace}, "", {dialogs.restart});
    keys.bind({Key::M}, "", {dialogs.mainMenu, dialogs.failedMainMenu});
    keys.bind({Key::O}, "", {dialogs.settings});
    return keys;
}

// Enter takes what a freezing service panel offers; in the helicopter (no reset there) R takes
// the reload or repair its panels offer while it flies on.
void bindServicePanels(bl::World& world, HudKeyBindings& keys) {
    // Finds buttons by path even while their panels are inactive. A path without a match is logged
    // and still adds a null entry, so the remaining buttons are bound all the same.
    auto at = [&world](std::initializer_list<const char*> paths) {
        std::vector<bl::Ref<GameObject>> out;
        for (const char* p : paths) {
            GameObject* o = world.findIncludingInactive(p);
            if (!o) bl::logError("gameplay scene: no button ", p, " to bind a key to");
            out.emplace_back(o);
        }
        return out;
    };
    // These add to what buildKeyBindings bound to the same keys. The buttons are looked up now, so
    // buildServicePanels has to run first, and a renamed panel or button has to be renamed here
    // too.
    keys.bind({bl::Key::Enter}, "Jump",
              at({"ServicePanels/HeliFuelPanel/Box/HeliRefuelButton",
                  "ServicePanels/BoatRepairPanel/Box/BoatRepairButton",
                  "ServicePanels/BoatFuelPanel/Box/BoatRefuelButton",
                  "ServicePanels/BoatMissilePanel/Box/BoatMissileButton",
                  "ServicePanels/BoatMachineGunPanel/Box/BoatMachineGunButton",
                  "ServicePanels/BikeRefuelPanel/Box/BikeRefuelButton",
                  "ServicePanels/BikeHealthPanel/Box/BikeHealthButton"}));
    keys.bind({bl::Key::R}, "",
              at({"ServicePanels/HeliRepairPanel/HeliRepairButton",
                  "ServicePanels/HeliMissilePanel/HeliMissileButton",
                  "ServicePanels/HeliMachineGunPanel/HeliMachineGunButton"}));
}

// Enter takes the defeat panel's video, 3 gives up.
void bindWorldHazards(bl::World& world, HudKeyBindings& keys) {
    // Both buttons are resolved once by path, which is why this runs after buildWorldHazards and
    // not along with the other service bindings.
    GameObject* reset = world.findIncludingInactive("WorldHazards/DefeatPanel/Box/ResetCarButton");
    GameObject* giveUp =
        world.findIncludingInactive("WorldHazards/DefeatPanel/Box/WaterFailButton");
    keys.bind({bl::Key::Enter}, "", {reset});
    keys.bind({bl::Key::Digit3}, "", {giveUp});
}

}  // namespace

// The empty braces stand for the default options: drawing, the navigation mesh and the default
// numbers of cars and pedestrians.
void buildGameplay(bl::World& world) {
    buildGameplayScene(world, {});
}

// Some steps take earlier results as arguments, which the compiler checks. Others read b or find
// objects by name, and those dependencies show up only at run time, so moving a call means
// checking what it reads from either.
void buildGameplayScene(bl::World& world, const GameplaySceneOptions& options) {
    auto& lighting = world.createObject("Lighting").addComponent<bl::SceneLighting>();
    lighting.fogStart = Defaults::fogStart;
    lighting.fogEnd = Defaults::fogEnd;
    GameObject& sunObject = world.createObject("Sun");
    sunObject.transform().setEulerAngles({Defaults::sunPitch, Defaults::sunYaw, 0});
    bl::Light& sun = sunObject.addComponent<bl::Light>();
    sun.intensity = Defaults::sunIntensity;

    CityOptions cityOptions;
    cityOptions.renderers = options.renderers;
    cityOptions.navMesh = options.navMesh;
    // The city is built early because later steps draw on it: its root and water go to the
    // controller, its lanes to the traffic and its water again to the world hazards.
    const City city = buildCity(world, cityOptions);

    GameObject& hub = world.createObject("GameController");
    auto& game = hub.addComponent<GameController>();
    GameObject& officerObject = world.createObject("CharPlayer");
    auto& officer = officerObject.addComponent<CharStats>();
    auto& health = world.createObject("HealthManager").addComponent<HealthManager>();
    // The empty braces are slots for later steps: buildCameras fills the camera pointers and the
    // radars are set further down. Code that reads a slot has to run after the step that fills it.
    GameplayBuild b{world, game, officer, health, {}, {}, {}, {}, {}};

    game.Env = city.root;
    game.Water = city.water;
    game.CharPlayer = &officerObject;
    const GameplayCameras cameras = buildCameras(b, officerObject);
    buildOfficer(b);
    const VehicleHud vehicleHud = buildVehicleHud(b);
    const std::vector<bl::Ref<GameObject>> players = buildPlayers(b);
    const HelicopterParts helicopter = buildHelicopter(b);
    buildBoats(b);
    const ArmedHud heliHud =
        buildHelicopterHud(vehicleHud.helicopterPage, vehicleHud.helicopterLift, helicopter);
    const ArmedHud boatHud = buildBoatHud(vehicleHud.boatPage, cameras.boatRig);
    // The radars are published before the helicopter and boats are armed and the enemy units are
    // built, since those steps receive b.
    b.heliRadar = &heliHud.radar;
    b.boatRadar = &boatHud.radar;
    GameObject& cockpitCamera = armHelicopter(b, helicopter, heliHud);
    armBoats(b, cameras.boatRig, boatHud);
    buildEnemyUnits(b);
    bl::minimap::Minimap& minimap =
        buildNavigation(world, game, cameras, officerObject, helicopter.model);
    GameObject& roadworks = buildRoadworks(world);
    const std::vector<bl::Ref<GameObject>> cars =
        buildTraffic(b, city, options.trafficCars, cameras.onFoot);
    buildStreetReactions(b);
    buildPedestrians(b, options.pedestrians);
    buildDayNight(b);
    buildStreetLamps(b, options.renderers);
    buildStreetFurniture(b, options.renderers);
    // Takes the finished cameras, helicopter, sun, roadworks and cars together, so it cannot move
    // above the steps that make them.
    buildDrawDistance(world, {cameras, helicopter, cockpitCamera, sun, roadworks, cars});
    const OnFootHud onFootHud = buildOnFootHud(b);
    buildPetPlay(b, onFootHud.page);
    const TopBarButtons topButtons = buildTopBar(b);
    const DialogueButtons dialogueButtons = buildDialogues(b);
    buildServicePanels(b);
    buildMinimap(world, minimap, players, helicopter.model);
    buildPhone(b, helicopter.model);
    hideVehicleCameras(cameras);

    auto& blast = world.createObject("TrafficExplosion").addComponent<bl::ParticleSystem>();
    blast.effect = bl::ParticleEffect::Explosion;
    // Neither looping nor playing on start, the effect stays idle until it is played through
    // game.trafficExplosion.
    blast.loop = false;
    blast.playOnAwake = false;
    blast.size = 3;
    game.trafficExplosion = &blast;

    // Waits for the button sets of the HUD, top bar and dialog builders. The bindings sit on the
    // hub beside the GameController, and later steps receive the same object to add their own
    // keys.
    HudKeyBindings& keys =
        buildKeyBindings(hub, onFootHud.buttons, vehicleHud.buttons, topButtons, dialogueButtons);
    bindServicePanels(world, keys);
    buildCarPickups(b, keys, vehicleHud.carPage, cameras.car);
    buildMissions(b, options.renderers);
    offerPhone(b);
    buildAirSeaMissions(b, options.renderers);
    // Before the car tools, which give every light bar the siren.
    buildPursuitTools(b, keys, options.renderers);
    buildStreetProps(b, options.renderers);
    buildCarTools(b, keys, vehicleHud.carPage, cameras.car);
    buildSpeedTrials(b);
    buildModeOneLevels(b);
    buildBusStops(world, options.renderers);
    // The water is passed by reference, so buildCity has to supply it in headless builds too.
    buildWorldHazards(b, *city.water);
    bindWorldHazards(world, keys);
    guardPanels(b);
    buildSoundManager(world);
    // The HUD stays below the banner where the screen is too narrow for its top corners.
    auto& strip = world.createObject("BannerStrip").addComponent<game::BannerStrip>();
    // A name with no object in the world is skipped. The search also reaches HUDs that are
    // inactive at this point, so they are kept below the banner once they appear.
    for (const char* name : {"TpsCanvas", "VehicleHud", "TopHud", "OfferHud", "MissionHud"}) {
        if (GameObject* hud = world.findIncludingInactive(name))
            strip.canvases.emplace_back(hud->getComponent<bl::Canvas>());
    }
}

}  // namespace content
