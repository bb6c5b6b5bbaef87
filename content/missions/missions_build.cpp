/*
 * Builds the mission part of the gameplay scene: call panels and offer clock, mission places and
 * levels, HUD, result panels, backup cars and cut scenes. buildMissions adds four components to
 * the game controller's object, links them to one another, and passes them as Parts through the
 * build steps, which create objects and store them in the components' fields. Panels are built
 * once and left hidden for those components to show. Later steps look up earlier ones by object
 * path, so names and the order of steps matter, and the gameplay HUD must already exist.
 */
#include "content/missions/missions_build.h"

#include <string>

#include "content/audio/sound_bank.h"
#include "content/gameplay/gameplay_build.h"
#include "content/missions/mission_level.h"
#include "content/missions/mission_stages.h"
#include "content/missions/mission_table.h"
#include "content/missions/parking_bays.h"
#include "content/ui/ui_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/failed_panel.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/gameplay/mission_cut_scenes.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/objective_box.h"
#include "game/objectives/helicopter_follow.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/waypoint_container.h"

namespace content {

using game::AutoAdWithSpin;
using game::CrimeMissions;
using game::FailedPanel;
using game::Game_Dialogues;
using game::GameController;
using game::HelicopterFollow;
using game::HudKeyBindings;
using game::MissionCutScenes;
using game::MissionRecord;
using game::MissionResults;
using game::ObjectiveBox;

namespace {

using bl::Color;
using bl::GameObject;
using bl::Vector3;
using ui::Place;

// Canvas sorting orders. The offer clock and mission HUD share the lowest, results come one above
// the offers, and the cut scene canvases take 69, one below the transition panels.
constexpr int kHudOrder = 22;
constexpr int kOfferOrder = 55;
constexpr int kResultOrder = 56;
constexpr int kTransitionOrder = 70;

constexpr Color kShade{0.01f, 0.02f, 0.05f, 0.6f};
constexpr Color kPhone{0.04f, 0.06f, 0.11f, 0.97f};
constexpr Color kMissionRed{0.78f, 0.10f, 0.12f, 0.92f};

// Returns the same object, so a finished panel can be put away and linked to a field in one
// expression.
GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

// Looks among inactive objects too, since many panels are hidden by the time they are looked up. A
// missing path is logged and an empty object is made in its place, so callers can take the
// reference; it has no button or text on it.
GameObject& find(bl::World& world, const char* path) {
    GameObject* o = world.findIncludingInactive(path);
    if (!o) bl::logError("gameplay scene: no ", path, " for the missions");
    return o ? *o : world.createObject(path);
}

// A full-screen dimmed layer that takes every touch.
GameObject& overlay(GameObject& canvas, const std::string& name) {
    GameObject& dim = ui::layer(canvas, name);
    dim.addComponent<bl::Image>().color = kShade;
    return dim;
}

// A mission's incoming call: the dispatcher's call on a phone screen, the mission's picture,
// title, briefing and reward, and the green and red buttons of a phone call.
GameObject& offerPanel(GameObject& canvas, const MissionDefinition& row, CrimeMissions& missions) {
    // Builds one panel for a row, hidden until it is offered. The object names are relied on
    // later: bindKeys looks for Phone/AcceptButton and Phone/DeclineButton under it.
    GameObject& dim = overlay(canvas, "Mission" + std::to_string(row.number));
    // Below the top banner and clear of the MREC's corner on every screen shape.
    GameObject& phone = ui::rect(dim, "Phone", {{0.5f, 0.5f}, {0, 22}, {440, 610}}, kPhone);
    phone.getComponent<bl::Image>()->sprite = "panel";
    ui::label(phone, "Incoming", "INCOMING CALL", {{0.5f, 0}, {0, 26}, {400, 32}}, 24,
              ui::palette::dim);
    ui::label(phone, "Caller", "POLICE DISPATCH", {{0.5f, 0}, {0, 58}, {400, 44}}, 34);
    // The phone's column is laid out from the top: picture 112 to 288, title 298 to 354, briefing
    // 356 to 426, reward 430 to 480. The buttons begin at 500 of the 610, so a taller block has to
    // push the ones below it.
    GameObject& picture =
        ui::rect(phone, "Picture", {{0.5f, 0}, {0, 112}, {360, 176}}, row.picture);
    picture.getComponent<bl::Image>()->sprite = "panel";
    ui::image(picture, "Badge", {{0.5f, 0.5f}, {0, -14}, {96, 96}}, {1, 1, 1, 0.9f}, "badge");
    // Anything that isn't a chase reads EMERGENCY, speed, helicopter and boat missions included.
    ui::label(picture, "Kind", row.kind == MissionKind::Chase ? "PURSUIT" : "EMERGENCY",
              {{0.5f, 1}, {0, -8}, {340, 34}}, 24, ui::palette::text);
    ui::label(phone, "Title", row.title, {{0.5f, 0}, {0, 298}, {420, 56}}, 44, ui::palette::gold);
    ui::label(phone, "Briefing", row.briefing, {{0.5f, 0}, {0, 356}, {400, 70}}, 24,
              ui::palette::dim);
    GameObject& reward =
        ui::rect(phone, "Reward", {{0.5f, 0}, {0, 430}, {260, 50}}, ui::palette::panel);
    ui::image(reward, "Coin", {{0, 0.5f}, {12, 0}, {36, 36}}, ui::palette::gold, "coin");
    ui::label(reward, "Amount", std::to_string(MissionTable::kReward),
              {{1, 0.5f}, {-16, 0}, {180, 46}}, 32, ui::palette::gold, bl::TextAlign::Right);
    bl::Button& decline = ui::button(phone, "DeclineButton", "DECLINE",
                                     {{0, 1}, {40, -24}, {160, 86}}, ui::palette::decline, 28);
    bl::Button& accept = ui::button(phone, "AcceptButton", "ACCEPT",
                                    {{1, 1}, {-40, -24}, {160, 86}}, ui::palette::accept, 28);
    // The handlers outlive this function, so they hold the number by value and a checked reference
    // to the missions component, not the row or the parameter.
    const int n = row.number;
    bl::Ref<CrimeMissions> ref(&missions);
    accept.onClick.add([ref, n] {
        if (ref) ref->Accept(n);
    });
    decline.onClick.add([ref, n] {
        if (ref) ref->Decline(n);
    });
    return hidden(dim);
}

// References to the four mission components, bundled so that each build step can fill whichever it
// needs. The components belong to the controller's object; this bundle lives only while
// buildMissions runs.
struct Parts {
    AutoAdWithSpin& offers;
    CrimeMissions& missions;
    MissionResults& results;
    MissionCutScenes& cutScenes;
};

// Builds the clock to the next call, the free-cash offer and the call panels of all missions, and
// hands them to the offers component. The panels are also stored in the mission records and the
// game's dialogue fields.
void buildOfferClock(GameplayBuild& b, Parts& p) {
    GameController& game = b.game;
    AutoAdWithSpin& offers = p.offers;
    offers.game = &game;
    GameObject& hud = ui::canvas(b.world, "OfferHud", kHudOrder);
    // The left column under the objective box: the mission countdown takes this place while a
    // mission runs, when the clock is stopped and its box put away. In the last seconds before
    // the first call its caption turns into a green CALL SOON.
    GameObject& clock =
        ui::rect(hud, "OfferClock", {{0, 0}, {24, 140}, {210, 38}}, ui::palette::panel);
    ui::label(clock, "Caption", "NEXT CALL", {{0, 0.5f}, {10, 0}, {100, 34}}, 18, ui::palette::dim,
              bl::TextAlign::Left);
    offers.SpinTimeTxt = &ui::label(clock, "SpinTimeTxt", "00:30", {{1, 0.5f}, {-8, 0}, {96, 36}},
                                    30, ui::palette::text, bl::TextAlign::Right);
    offers.ClockBox = &clock;
    // The green box covers the caption: it spans 0 to 112 from the left edge, the caption 10 to
    // 110. Showing it therefore swaps the words without touching the caption.
    GameObject& ringing =
        ui::rect(clock, "AdsLoad", {{0, 0.5f}, {0, 0}, {112, 38}}, ui::palette::accept);
    ui::label(ringing, "Label", "CALL SOON", {{0.5f, 0.5f}, {0, 0}, {108, 34}}, 17);
    offers.AdsLoad = &hidden(ringing);
    // The cash box and pause button belong to the top HUD, which has to be built before the
    // missions.
    offers.Coin = &find(b.world, "TopHud/Cash");
    offers.PauseBg = &find(b.world, "TopHud/PauseButton");
    offers.Tps = game.TpsCanvas;
    offers.MyCanvas = game.MyCanvas;
    auto& coins = hud.addComponent<bl::ParticleSystem>();
    coins.effect = bl::ParticleEffect::Confetti;
    coins.loop = false;
    // Together with looping off, this keeps the confetti still until it is started, and then it
    // runs once.
    coins.playOnAwake = false;
    offers.CoinAddEffect = &coins;

    GameObject& canvas = ui::canvas(b.world, "MissionOffers", kOfferOrder);
    // The free-cash offer, with one of six pictures.
    GameObject& cash = overlay(canvas, "FreeCashPanel");
    // The amount stands clear above the buttons.
    GameObject& box = ui::panel(cash, "Box", {{0.5f, 0.5f}, {0, 0}, {480, 560}}, "FREE CASH");
    static const char* kOffers[6] = {"CASH BAG",  "GOLD COINS", "BONUS",
                                     "LUCKY DAY", "PAY DAY",    "MEGA CASH"};
    for (int i = 0; i < 6; ++i) {
        // Runs from 0 to 1 over the six pictures, taking the tint from green (0.18, 0.49, 0.2) to
        // gold (0.98, 0.69, 0.05).
        const float t = static_cast<float>(i) / 5;
        const Color tint{0.18f + 0.8f * t, 0.49f + 0.2f * t, 0.2f - 0.15f * t, 1};
        // All six pictures lie in the same spot and start hidden, so they are meant to be shown
        // one at a time.
        GameObject& picture =
            ui::rect(box, "Offer" + std::to_string(i), {{0.5f, 0}, {0, 84}, {420, 210}}, tint);
        ui::image(picture, "Coin", {{0.5f, 0.5f}, {0, -20}, {100, 100}}, ui::palette::gold, "coin");
        ui::label(picture, "Caption", kOffers[i], {{0.5f, 1}, {0, -8}, {400, 40}}, 30);
        offers.MyOffers.emplace_back(&hidden(picture));
    }
    ui::label(box, "Amount", "+" + std::to_string(AutoAdWithSpin::kFreeCash),
              {{0.5f, 0}, {0, 300}, {400, 60}}, 48, ui::palette::gold);
    onClick(ui::button(box, "FreeCashOnAdButton", "WATCH VIDEO", {{0.5f, 1}, {0, -110}, {360, 76}},
                       ui::palette::accept, 30),
            offers, &AutoAdWithSpin::FreeCashOnAd);
    onClick(ui::button(box, "FreeCashPanelOffButton", "NO THANKS", {{0.5f, 1}, {0, -24}, {360, 70}},
                       ui::palette::decline, 26),
            offers, &AutoAdWithSpin::FreeCashPanelOff);
    offers.FreeCashPanel = &hidden(cash);

    Game_Dialogues& d = game.Game_Elements;
    for (const MissionDefinition& row : MissionTable::all()) {
        GameObject& panel = offerPanel(canvas, row, p.missions);
        // Written by index, not appended: the offers and the records must already have a slot for
        // each of the 25 numbers.
        offers.Missions[static_cast<std::size_t>(row.number)] = &panel;
        MissionRecord& record = p.missions.records[static_cast<std::size_t>(row.number)];
        record.panel = &panel;
        record.title = row.title;
        record.targetText = row.target;
    }
    // The dialogue fields refer to the same ten panels, not to copies, so hiding one through
    // either route hides it for both. The index is the mission number; 2, 5 and 8 are the speed
    // missions.
    const bl::Ref<GameObject>* panels = offers.Missions.data();
    d.BankRoberry = panels[0];
    d.PlaneCrash = panels[1];
    d.objectivePanel_SPEEDONE = panels[2];
    d.KidnappPnl = panels[3];
    d.AccidentPlacePnl = panels[4];
    d.objectivePanel_SPEEDTWO = panels[5];
    d.PersonDrugPnl = panels[6];
    d.BombBlastPnl = panels[7];
    d.objectivePanel_SPEEDTHREE = panels[8];
    d.SmugglingPnl = panels[9];
}

// An empty marker object at a place and heading, for code that needs a transform to send something
// to.
GameObject& spot(bl::World& world, GameObject& parent, const char* name, CityLayout::Spawn at) {
    GameObject& o = world.createObject(name, &parent.transform());
    o.transform().setPositionAndRotation(at.position, at.rotation);
    return o;
}

// Creates what the missions use in the city: start markers, the long route, the escort helicopter,
// the level templates and the siren.
void buildMissionWorld(GameplayBuild& b, Parts& p, bool drawn) {
    GameController& game = b.game;
    CrimeMissions& missions = p.missions;
    bl::World& world = b.world;
    GameObject& places = world.createObject("MissionPlaces");
    missions.BnakRobberTransform =
        &spot(world, places, "BnakRobberTransform", MissionTable::bank());
    // The names and the slots below are parallel, indexed by mission number. Speed missions 2, 5
    // and 8 have no start place, and 0 is left out because its marker was made just above.
    const char* names[] = {"",
                           "PlaneCrashTransform",
                           "",
                           "KidnapedTransform",
                           "AccidentPlaceTransform",
                           "",
                           "DrugPersonTransform",
                           "BombBlastTransform",
                           "",
                           "SmugglingCarTransform"};
    bl::Ref<GameObject>* slots[] = {nullptr,
                                    &missions.PlaneCrashTransform,
                                    nullptr,
                                    &missions.KidnapedTransform,
                                    &missions.AccidentPlaceTransform,
                                    nullptr,
                                    &missions.DrugPersonTransform,
                                    &missions.BombBlastTransform,
                                    nullptr,
                                    &missions.SmugglingCarTransform};
    for (int n = 1; n < 10; ++n) {
        if (!slots[n]) continue;
        *slots[n] = &spot(world, places, names[n], MissionTable::at(n).start);
    }
    // The car starts each crime mission at its own place; the motorbike at the bank.
    for (int n : {0, 1, 3, 4, 6, 7, 9}) {
        // Runs after the markers are made, since it copies what the slots hold by then. Mission 0
        // has a null slot and must take the bank marker instead.
        missions.records[static_cast<std::size_t>(n)].startPoint =
            n == 0 ? missions.BnakRobberTransform : *slots[n];
    }

    for (int i = 1; i <= 4; ++i) {
        // The boats are numbered 1 to 4 in the scene and kept at 0 to 3 here. One that isn't found
        // still takes its slot, so the others keep their positions.
        missions.Boats.emplace_back(world.findIncludingInactive("PoliceBoat" + std::to_string(i)));
    }

    // The long loop for the getaway cars whose row has no route of its own, missions 3 and 9. It
    // is built once in the scene rather than inside their levels.
    GameObject& route = world.createObject("AiContainer");
    route.addComponent<bl::carphysics::WaypointContainer>();
    for (const Vector3& at : MissionTable::longRoute())
        world.createObject("Waypoint", &route.transform()).transform().setPosition(at);
    missions.AiContainer = &route;

    GameObject& heli = world.createObject("EscortHelicopter");
    // Waits 40 m above its pad, hidden, and without a mesh when nothing is drawn; the follow
    // component is added in both cases.
    heli.transform().setPosition(CityLayout::helicopterSpawn().position + Vector3{0, 40, 0});
    if (drawn) {
        auto& r = heli.addComponent<bl::MeshRenderer>();
        r.model = bl::models::helicopter;
        r.size = {3, 3.2f, 11};
        r.material().setColor(Color::hex(0x1d3f8f));
    }
    heli.addComponent<HelicopterFollow>();
    missions.Helicopter = &hidden(heli);

    GameObject& levels = world.createObject("LevelParent");
    game.LevelParent = &levels;
    // Each template keeps its own copy of these links, so this local may go away before a level is
    // created.
    const MissionLevelLinks links{&game, &missions, &p.cutScenes, drawn};
    // Cleared first so that a prefab's index equals its mission number. Speed, air and sea rows
    // add an empty level, which keeps the numbers in step.
    game.LevelsPrefabs.clear();
    for (const MissionDefinition& row : MissionTable::all())
        game.LevelsPrefabs.push_back(missionLevel(row, links));

    // Every mission pays the free-roam level's reward.
    if (!game.levels.empty()) {
        // Guarded because front() on an empty list is undefined.
        game.levels.front().isRewardBase = true;
        game.levels.front().coinReward = MissionTable::kReward;
    }

    auto& siren = game.gameObject().addComponent<bl::AudioSource>();
    siren.clip = SoundBank::siren();
    siren.loop = true;
    siren.volume = 0.6f;
    missions.SirenSound = &siren;
}

// Builds what shows while a mission runs: target box, arrest meter and start countdown, all hidden
// at first. It also links the exit buttons of the vehicle HUD and the horn.
void buildMissionHud(GameplayBuild& b, Parts& p) {
    CrimeMissions& missions = p.missions;
    GameObject& hud = ui::canvas(b.world, "MissionHud", kHudOrder);
    // The mission's box is the objective box turned red: it lies over the roaming line, which
    // reads the mission's target while it shows.
    GameObject& objective = find(b.world, "TopHud/ObjectiveBox");
    // A child of the objective box, so it moves and is put away along with it.
    GameObject& box =
        ui::rect(objective, "MissionStatObj", {{0.5f, 0.5f}, {0, 0}, {260, 36}}, kMissionRed);
    missions.MissionTarget =
        &ui::label(box, "MissionTarget", "", {{0.5f, 0.5f}, {0, 0}, {252, 34}}, 24);
    missions.MissionStatObj = &hidden(box);
    // Added after the mission box and its text are stored in the missions component, because their
    // references are copied from there.
    auto& line = objective.addComponent<ObjectiveBox>();
    line.text = b.game.Game_Elements.objectiveText;
    line.missionBox = missions.MissionStatObj;
    line.missionTarget = missions.MissionTarget;

    // The arrest meter, under the countdown in the left column.
    GameObject& meter =
        ui::rect(hud, "Arrests", {{0, 0}, {24, 204}, {300, 44}}, ui::palette::panel);
    missions.Logo = &ui::image(meter, "Logo", {{0, 0.5f}, {4, 0}, {38, 38}}, Color::red(), "badge");
    GameObject& back = ui::rect(meter, "Back", {{0, 0.5f}, {48, 0}, {242, 24}}, {0, 0, 0, 0.5f});
    // The bar has the same 242 by 24 size as its background and is revealed by its horizontal
    // fill, so 0 shows nothing and 1 covers the background exactly.
    bl::Image& fill = ui::image(back, "Arrest", {{0, 0.5f}, {0, 0}, {242, 24}}, Color::red());
    fill.fillMethod = bl::FillMethod::Horizontal;
    fill.setFillAmount(0);
    // The bar is only a display and must not catch touches.
    fill.raycastTarget = false;
    missions.Arrest = &fill;
    ui::label(meter, "Caption", "ARREST", {{1, 0.5f}, {-14, 0}, {120, 24}}, 18, ui::palette::text,
              bl::TextAlign::Right);
    missions.Arrests = &hidden(meter);

    GameObject& start =
        ui::rect(hud, "StartTimer", {{0.5f, 0.5f}, {0, -60}, {300, 220}}, ui::palette::panel);
    ui::label(start, "Caption", "GET READY", {{0.5f, 0}, {0, 14}, {280, 40}}, 30,
              ui::palette::gold);
    missions.StartTimerText =
        &ui::label(start, "Count", "5", {{0.5f, 1}, {0, -14}, {280, 150}}, 130);
    missions.StartTimer = &hidden(start);

    // These two come from the vehicle HUD, one canvas for the car and one for the bike, so that
    // HUD must be built earlier.
    missions.ExitBtn = &find(b.world, "VehicleHud/RccCanvas/ExitCarButton");
    missions.BikeExitBtn = &find(b.world, "VehicleHud/BikeCanvas/ExitBikeButton");
    auto& stop = hud.addComponent<bl::AudioSource>();
    stop.clip = SoundBank::horn();
    missions.StopCar = &stop;
}

// Builds the closing captions, the complete and parked panels and the ad-free offer, and rewires
// the failed panel and its restart buttons to the results component.
void buildResults(GameplayBuild& b, Parts& p) {
    GameController& game = b.game;
    MissionResults& results = p.results;
    Game_Dialogues& d = game.Game_Elements;
    GameObject& canvas = ui::canvas(b.world, "MissionResults", kResultOrder);

    bl::Text& done = ui::label(canvas, "levelCompleteText", "MISSION COMPLETE!",
                               {{0.5f, 0}, {0, 180}, {900, 110}}, 80, ui::palette::gold);
    d.levelCompleteText = &hidden(done.gameObject());
    // Lies in exactly the same place as the caption above, so the two must not be shown together.
    bl::Text& arrested = ui::label(canvas, "ArrestedText", "SUSPECT ARRESTED!",
                                   {{0.5f, 0}, {0, 180}, {900, 110}}, 80, ui::palette::accept);
    d.ArrestedText = &hidden(arrested.gameObject());

    GameObject& complete = overlay(canvas, "LevelComplete");
    GameObject& box =
        ui::panel(complete, "Box", {{0.5f, 0.5f}, {0, 0}, {480, 520}}, "MISSION COMPLETE");
    ui::image(box, "Badge", {{0.5f, 0}, {0, 80}, {110, 110}}, ui::palette::gold, "badge");
    GameObject& reward =
        ui::rect(box, "Reward", {{0.5f, 0}, {0, 196}, {320, 70}}, ui::palette::panel);
    ui::image(reward, "Coin", {{0, 0.5f}, {16, 0}, {50, 50}}, ui::palette::gold, "coin");
    // Starts at 0 and is kept as a field so that the amount can be written in later. The box
    // around it is linked separately, so it can be treated as one piece.
    d.levelCompleteReward =
        &ui::label(reward, "levelCompleteReward", "0", {{1, 0.5f}, {-20, 0}, {220, 64}}, 48,
                   ui::palette::gold, bl::TextAlign::Right);
    d.gameCompleteRewardCoinsObj = &reward;
    bl::Button& twice = ui::button(box, "DoubleRewardButton", "2x REWARD (VIDEO)",
                                   {{0.5f, 1}, {0, -150}, {400, 76}}, ui::palette::gold, 28);
    onClick(twice, results, &MissionResults::doubleRewardBtn);
    d.doubleRewardBtn = &twice.gameObject();
    // Continue and Next share a row: with centres 105 to either side and a width of 190, each
    // spans 10 to 200 from the middle, leaving a gap of 20.
    onClick(ui::button(box, "ContinueButton", "CONTINUE", {{0.5f, 1}, {-105, -52}, {190, 76}},
                       ui::palette::accept, 28),
            results, &MissionResults::ContinueBtn);
    onClick(ui::button(box, "NextButton", "NEXT", {{0.5f, 1}, {105, -52}, {190, 76}},
                       ui::palette::button, 28),
            results, &MissionResults::NextBtn);
    d.LevelComplete = &hidden(complete);

    // The free-roam objectives' panel.
    GameObject& park = overlay(canvas, "ParkComple");
    GameObject& parkBox = ui::panel(park, "Box", {{0.5f, 0.5f}, {0, 0}, {480, 420}}, "PARKED!");
    // Both amounts on this panel are plain label text: changing them alters the words, not what is
    // paid.
    ui::label(parkBox, "Reward", "+400", {{0.5f, 0}, {0, 100}, {400, 70}}, 56, ui::palette::gold);
    onClick(ui::button(parkBox, "DoubleRewardParkButton", "+800 (VIDEO)",
                       {{0.5f, 1}, {0, -112}, {360, 76}}, ui::palette::gold, 28),
            results, &MissionResults::doubleRewardPark);
    onClick(ui::button(parkBox, "ParkContinueButton", "CONTINUE", {{0.5f, 1}, {0, -24}, {360, 70}},
                       ui::palette::accept, 26),
            results, &MissionResults::ParkContinueBtn);
    results.ParkComple = &hidden(park);

    // The ad-free offer: three videos for 15 minutes without ads.
    GameObject& noAds = find(b.world, "TopHud");
    // The button hangs in the top HUD, so it hides with that canvas, while the panel it opens lies
    // on the results canvas.
    bl::Button& open = ui::button(noAds, "RemoveAdButton", "NO ADS",
                                  {{1, 0}, {-188, 200}, {150, 56}}, ui::palette::decline, 24);
    // The count of watched videos appears twice, on this button and in the panel, and both texts
    // have to be kept equal.
    results.RewardCountText = &ui::label(open.gameObject(), "RewardCountText", "0/3",
                                         {{1, 0}, {6, -6}, {60, 34}}, 22, ui::palette::gold);
    results.RccRemoveAd = &open.gameObject();
    GameObject& offer = overlay(canvas, "RemoveAdPanel");
    GameObject& offerBox = ui::panel(offer, "Box", {{0.5f, 0.5f}, {0, 0}, {560, 440}}, "NO ADS");
    ui::label(offerBox, "Message", "Watch 3 videos: no ads for 15 minutes",
              {{0.5f, 0}, {0, 90}, {520, 40}}, 26, ui::palette::dim);
    results.rewardcountText2 = &ui::label(offerBox, "rewardcountText2", "0/3",
                                          {{0.5f, 0}, {0, 150}, {300, 80}}, 64, ui::palette::gold);
    onClick(ui::button(offerBox, "WatchButton", "WATCH VIDEO", {{0.5f, 1}, {0, -110}, {360, 76}},
                       ui::palette::accept, 28),
            results, &MissionResults::RemoveAdfor15mins);
    // The handlers below run long after this function, so they take references they can check
    // rather than the local names.
    bl::Ref<AutoAdWithSpin> offersRef(&p.offers);
    bl::Ref<GameObject> offerRef(&offer);
    ui::button(offerBox, "CloseButton", "CLOSE", {{0.5f, 1}, {0, -24}, {360, 70}},
               ui::palette::decline, 26)
        .onClick.add([offerRef, offersRef] {
            // Closing hides the panel itself and then tells the offers component; opening does the
            // reverse through the same pair of calls. Another way of closing it should make both
            // calls too.
            if (offerRef) offerRef->setActive(false);
            if (offersRef) offersRef->RemoveAdPanelClose();
        });
    open.onClick.add([offerRef, offersRef] {
        if (offerRef) offerRef->setActive(true);
        if (offersRef) offersRef->RemoveAdPanelOpen();
    });
    results.RemoveAdPanel = &hidden(offer);
    // The badge with the remaining ad-free time is hidden until there is such a time to show.
    GameObject& badge =
        ui::rect(noAds, "AdFreeBadge", {{1, 0}, {-300, 180}, {150, 64}}, ui::palette::accept);
    results.TimerTextRemoveAds =
        &ui::label(badge, "TimerTextRemoveAds", "15:00", {{0.5f, 0.5f}, {0, 0}, {150, 60}}, 30);
    results.TimerImageRemoveads = &hidden(badge);
    GameObject& thanks = ui::rect(canvas, "CongratutlationOnAdFree",
                                  {{0.5f, 0}, {0, 180}, {700, 90}}, ui::palette::accept);
    ui::label(thanks, "Text", "NO ADS FOR 15 MINUTES!", {{0.5f, 0.5f}, {0, 0}, {680, 80}}, 44);
    results.CongratutlationOnAdFree = &hidden(thanks);

    // The failed panel says what failed, and restarts the mission that did.
    GameObject& failed = find(b.world, "GameDialogues/LevelFailed");
    GameObject& failedBox = find(b.world, "GameDialogues/LevelFailed/Box");
    // Stays null if the box has no Title child; code that writes the title must allow for that.
    results.FailedTitle =
        failedBox.transform().find("Title")
            ? failedBox.transform().find("Title")->gameObject().getComponent<bl::Text>()
            : nullptr;
    results.FailedReason =
        &ui::label(failedBox, "Reason", "", {{0.5f, 0}, {0, 66}, {440, 30}}, 24, ui::palette::dim);
    // Sits on the panel's root object, so it is switched on and off together with the panel.
    failed.addComponent<FailedPanel>().results = &results;
    // Both restart buttons start a running mission again in place, else the scene afresh.
    for (const char* path : {"GameDialogues/LevelFailed/Box/FailedRestartButton",
                             "GameDialogues/PauseMenu/Box/RestartButton"}) {
        // The lookup returns an empty object if the path is missing, so the button component is
        // checked before use.
        if (auto* button = find(b.world, path).getComponent<bl::Button>()) {
            // The buttons already carry a restart handler. Without clearing it, a press would run
            // both that one and the new one.
            button->onClick.removeAll();
            onClick(*button, results, &MissionResults::RestartMissioninGamePlay);
        }
    }
    results.PauseBtn = &find(b.world, "TopHud/PauseButton");
    results.Hud = game.MyCanvas;
}

// Each crime mission's backup police car: it waits at the kerb behind the mission's start
// with its lights on while the mission runs, and after the arrest scene it is put back there.
void buildBackupCars(bl::World& world, Parts& p, bool drawn) {
    GameObject& root = world.createObject("BackupCars");
    // Both lists get a slot per mission number; the numbers without a backup car stay empty.
    p.results.PoliceMissionsCar.resize(MissionTable::kMissions);
    p.cutScenes.CarMissionTransform.resize(MissionTable::kMissions);
    for (int n : {0, 1, 3, 4, 6, 7, 9}) {
        // Missions up to 4 park the car behind the bank start, and 6, 7 and 9 behind their own
        // row's start.
        const bool bike = n <= 4;
        CityLayout::Spawn at = bike ? MissionTable::bank() : MissionTable::at(n).start;
        // The offset is 1.9 m to the right and 12 m back, turned by the heading. Mission 0 gives
        // road(4) + 5.4 and road(0) + 48; southbound mission 9 gives road(1) - 5.4 and road(5) +
        // 50.
        at.position += at.rotation * Vector3{1.9f, 0, -12};
        at.position.y = 0.2f;
        const std::string number = std::to_string(n);
        // A separate marker keeps the waiting place, since the car itself may be moved away and
        // has to be brought back.
        GameObject& standby = spot(world, root, ("Standby" + number).c_str(), at);
        GameObject& car = world.createObject("BackupCar" + number, &root.transform());
        car.transform().setPositionAndRotation(at.position, at.rotation);
        car.setTag("AI");
        bl::carphysics::CarSetup setup;
        setup.model = bl::models::policeCar;
        setup.colour = Color::hex(0xd8dde6);
        setup.fuelTank = false;
        setup.drawn = drawn;
        bl::carphysics::assembleDrivableCar(car, setup);
        if (drawn) {
            GameObject& lights = world.createObject("Lights", &car.transform());
            lights.transform().setLocalPosition({0, 1.7f, 0});
            auto& flash = lights.addComponent<bl::ParticleSystem>();
            flash.effect = bl::ParticleEffect::Sparks;
            // Odd numbers flash blue and even ones red.
            flash.color = n % 2 ? Color::blue() : Color::red();
            flash.size = 0.5f;
        }
        // Switched off only after it is fully assembled, lights included, so activating the one
        // object brings out the complete car.
        car.setActive(false);
        p.results.PoliceMissionsCar[static_cast<std::size_t>(n)] = &car;
        p.cutScenes.CarMissionTransform[static_cast<std::size_t>(n)] = &standby;
    }
}

// Gathers the staged scenes, the backup cars, the canvases to put away during a cut scene, and the
// black bars and transition panels.
void buildCutScenes(GameplayBuild& b, Parts& p, bool drawn) {
    MissionCutScenes& cut = p.cutScenes;
    GameController& game = b.game;
    cut.CutSceneMissions = buildEndScenes(b.world, drawn);
    buildBackupCars(b.world, p, drawn);
    cut.CutSceneInStartCameras = buildOpeningShots(b.world);
    // The player's camera is taken from the controller, so it must be set there before the
    // missions are built.
    cut.TPS = game.TpsCam;
    // OfferHud and MissionHud are made by earlier steps of this build, so this has to follow them;
    // otherwise the lookup would log an error and link empty objects.
    for (const char* name : {"TpsCanvas", "VehicleHud", "TopHud", "OfferHud", "MissionHud"})
        cut.AllPanelCanvas.emplace_back(&find(b.world, name));

    // One below the transition panels, so a transition can cover the black bars and the skip
    // button as well.
    GameObject& canvas = ui::canvas(b.world, "CutSceneCanvas", kTransitionOrder - 1);
    ui::rect(canvas, "TopBar", {{0.5f, 0}, {0, 0}, {1280, 90}}, Color::black());
    ui::rect(canvas, "BottomBar", {{0.5f, 1}, {0, 0}, {1280, 90}}, Color::black());
    cut.TimmerText = &ui::label(canvas, "TimmerText", "00:24", {{0, 0}, {30, 20}, {200, 50}}, 36);
    onClick(ui::button(canvas, "SkipButton", "SKIP (VIDEO)", {{1, 1}, {-30, -10}, {240, 70}},
                       ui::palette::gold, 26),
            cut, &MissionCutScenes::SkipCutScene);
    cut.CutSceneCanvas = &hidden(canvas);

    // The end scene has its own canvas with the same bars but a caption in place of the timer and
    // skip button.
    GameObject& ends = ui::canvas(b.world, "EndSceneCanvas", kTransitionOrder - 1);
    ui::rect(ends, "TopBar", {{0.5f, 0}, {0, 0}, {1280, 90}}, Color::black());
    ui::rect(ends, "BottomBar", {{0.5f, 1}, {0, 0}, {1280, 90}}, Color::black());
    cut.EndSceneCaption =
        &ui::label(ends, "Caption", "", {{0.5f, 1}, {0, -18}, {1000, 56}}, 44, ui::palette::gold);
    cut.EndSceneCanvas = &hidden(ends);

    // The two full-screen panels look the same and differ only in name and in the field they are
    // stored in.
    for (const char* name : {"TransPanl", "TransitionPanel"}) {
        GameObject& panel = ui::canvas(b.world, name, kTransitionOrder);
        panel.addComponent<bl::Image>().color = Color::hex(0x05070d);
        ui::image(panel, "Badge", {{0.5f, 0.5f}, {0, 0}, {160, 160}}, ui::palette::panelEdge,
                  "badge");
        (std::string(name) == "TransPanl" ? cut.TransPanl : cut.TransitionPanel) = &hidden(panel);
    }
}

// Enter answers the call, Backspace turns it down; the free-cash and complete panels the same.
void bindKeys(GameplayBuild& b, Parts& p) {
    // Uses the bindings the controller may already have, so that the mission keys join them
    // instead of landing in a second component.
    auto* keys = b.game.gameObject().getComponent<HudKeyBindings>();
    if (!keys) keys = &b.game.gameObject().addComponent<HudKeyBindings>();
    std::vector<bl::Ref<GameObject>> accept, decline;
    // Every slot is used without a check, so all 25 call panels must have been built, with their
    // button names unchanged.
    for (const bl::Ref<GameObject>& panel : p.offers.Missions) {
        accept.emplace_back(&panel->transform().find("Phone/AcceptButton")->gameObject());
        decline.emplace_back(&panel->transform().find("Phone/DeclineButton")->gameObject());
    }
    bl::World& w = b.world;
    // These paths begin with the canvas name and follow the names given when the panels were
    // built; renaming a panel or button there means changing it here.
    accept.emplace_back(&find(w, "MissionOffers/FreeCashPanel/Box/FreeCashOnAdButton"));
    decline.emplace_back(&find(w, "MissionOffers/FreeCashPanel/Box/FreeCashPanelOffButton"));
    accept.emplace_back(&find(w, "MissionResults/LevelComplete/Box/ContinueButton"));
    accept.emplace_back(&find(w, "MissionResults/ParkComple/Box/ParkContinueButton"));
    keys->bind({bl::Key::Enter}, "Jump", accept);
    keys->bind({bl::Key::Backspace}, "", decline);
    // The 2 key takes the doubled reward on whichever of the two result panels it belongs to.
    keys->bind({bl::Key::Digit2}, "",
               {&find(w, "MissionResults/LevelComplete/Box/DoubleRewardButton"),
                &find(w, "MissionResults/ParkComple/Box/DoubleRewardParkButton")});
    keys->bind({bl::Key::N}, "", {&find(w, "MissionResults/LevelComplete/Box/NextButton")});
}

}  // namespace

void buildMissions(GameplayBuild& b, bool drawn) {
    GameController& game = b.game;
    GameObject& hub = game.gameObject();
    // The initialisers run in the order written, so the components are added in that order, and it
    // must match the members of Parts.
    Parts p{hub.addComponent<AutoAdWithSpin>(), hub.addComponent<CrimeMissions>(),
            hub.addComponent<MissionResults>(), hub.addComponent<MissionCutScenes>()};
    // The four components point at one another and at the controller. This is done before any
    // build step, so a step can already use a linked component.
    p.missions.game = &game;
    p.missions.offers = &p.offers;
    p.missions.results = &p.results;
    p.results.game = &game;
    p.results.missions = &p.missions;
    p.results.cutScenes = &p.cutScenes;
    p.results.offers = &p.offers;
    p.cutScenes.game = &game;
    p.cutScenes.missions = &p.missions;
    p.cutScenes.results = &p.results;

    // The order is fixed by lookups: the cut scenes look up the HUD canvases made here, and the
    // key bindings come last because they search for buttons of the offer and result panels.
    buildOfferClock(b, p);
    buildMissionWorld(b, p, drawn);
    buildMissionHud(b, p);
    buildResults(b, p);
    buildParkingBays(b, p.results, drawn);
    buildCutScenes(b, p, drawn);
    bindKeys(b, p);
}

}  // namespace content
