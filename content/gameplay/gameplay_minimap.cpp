/*
 * Draws the city as flat areas on the shared minimap, marks places and vehicles on it, and builds
 * the two views of it. buildMinimap fills the map's areas and bounds first, then sets up the route
 * arrows, the icons, the corner view and the full-screen view. One MapScreen connects the buttons
 * with the map and its route, and the keys are bound to those same buttons. The scene's vehicles,
 * boats, dock and top bar are looked up, so they have to be built before this runs.
 */
#include "content/gameplay/gameplay_minimap.h"

#include <string>

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_places.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/navigation/map_screen.h"
#include "game/navigation/minimap_routes_world_arrows.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_icon.h"
#include "packages/minimap/minimap_route.h"
#include "packages/minimap/minimap_view.h"

namespace content {

using game::HudKeyBindings;
using game::MapScreen;
using game::MinimapRoutesWorldArrows;

namespace {

using bl::GameObject;
using bl::minimap::MinimapArea;
using bl::minimap::MinimapAreaKind;
using bl::minimap::MinimapIconKind;

// Used only when there is no top bar to hang the corner map on.
constexpr int kMinimapOrder = 15;
constexpr int kFullMapOrder = 45;  // over the HUD, under the game's dialogs

// Flattens a box to its outline on the ground and ignores height. A centre at x 10, z 20 with size
// 4 by 6 gives the corners (8, 17) and (12, 23).
MinimapArea area(const CityBox& box, MinimapAreaKind kind) {
    return {{box.center.x - box.size.x * 0.5f, box.center.z - box.size.z * 0.5f},
            {box.center.x + box.size.x * 0.5f, box.center.z + box.size.z * 0.5f},
            kind};
}

// The city from above, in drawing order.
std::vector<MinimapArea> cityAreas() {
    std::vector<MinimapArea> out;
    // Later areas cover earlier ones. The ground is laid as road first, and the blocks go on top,
    // so the streets are simply what the blocks leave uncovered.
    for (const CityBox& b : CityLayout::ground())
        out.push_back(area(b, MinimapAreaKind::Road));
    for (int row = 0; row < CityLayout::kBlocks; ++row) {
        for (int col = 0; col < CityLayout::kBlocks; ++col) {
            const BlockKind k = CityLayout::kind(col, row);
            // A harbour block gets no pavement or park square, so the ground and water areas
            // decide what is seen there.
            if (k == BlockKind::Harbour) continue;
            const bl::Vector3 c = CityLayout::blockCentre(col, row);
            const CityBox block{c, {CityLayout::kBlockSize, 0, CityLayout::kBlockSize}, {}};
            out.push_back(area(
                block, k == BlockKind::Park ? MinimapAreaKind::Park : MinimapAreaKind::Pavement));
        }
    }
    for (const CityBox& b : CityLayout::buildings())
        out.push_back(area(b, MinimapAreaKind::Building));
    out.push_back(area(CityLayout::water(), MinimapAreaKind::Water));
    out.push_back(area(CityLayout::helipad(), MinimapAreaKind::Helipad));
    return out;
}

void mark(GameObject* o, MinimapIconKind kind, bool pinned = false) {
    // Accepts null, so lookups by name can be passed straight in and an object that isn't in the
    // scene just gets no icon.
    if (!o) return;
    auto& icon = o->addComponent<bl::minimap::MinimapIcon>();
    icon.kind = kind;
    icon.pinned = pinned;
}

// A named spot a route can lead to, pinned on the map.
GameObject& place(bl::World& world, const char* name, bl::Vector3 at, MinimapIconKind kind) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    mark(&o, kind, true);
    return o;
}

// Both views are given the same Minimap, so areas, icons and route are set once and cannot differ
// between them.
bl::minimap::MinimapView& mapView(GameObject& parent, const char* name, ui::Place at,
                                  bl::minimap::Minimap& map) {
    bl::Image& img = ui::image(parent, name, at, bl::Color::white(), "minimap");
    auto& view = img.gameObject().addComponent<bl::minimap::MinimapView>();
    view.map = &map;
    return view;
}

}  // namespace

void buildMinimap(bl::World& world, bl::minimap::Minimap& map,
                  const std::vector<bl::Ref<GameObject>>& vehicles, GameObject& helicopter) {
    // Leaves before anything is built: without a route there is no corner map, no full map and no
    // keys. The caller must set map.route beforehand.
    if (!map.route) {
        bl::logError("gameplay scene: no route on the minimap to draw");
        return;
    }
    bl::minimap::MinimapRoute& route = *map.route;
    map.areas = cityAreas();
    map.worldMin = {-CityLayout::kHalfSize, -CityLayout::kHalfSize};
    map.worldMax = {CityLayout::kHalfSize, CityLayout::kHalfSize};

    // Wide enough to read from a car; the 2:1 arrows are 6 m long.
    auto& arrows = route.gameObject().addComponent<MinimapRoutesWorldArrows>();
    arrows.lineWidth = 3;
    arrows.rayStartHeight = 4;
    // The rays test the ground layer alone, so the arrows are not lifted onto cars or other things
    // on different layers.
    arrows.groundMask = bl::Physics::layerBit(CityLayout::kGroundLayer);
    if (arrows.groundLine) arrows.groundLine->textureTiling = 1.0f / 6;

    const CityBox pad = CityLayout::helipad();
    GameObject& helipad = place(world, "MapHelipad", pad.center, MinimapIconKind::Helipad);
    GameObject* dock = world.findIncludingInactive("BoatDock1");
    // The dock's own position is preferred. Without a dock the harbour mark falls back to the
    // first berth, moved 4.6 m along negative x.
    const bl::Vector3 quay = dock
                                 ? dock->transform().position()
                                 : GameplayPlaces::boatBerth(0).position + bl::Vector3{-4.6f, 0, 0};
    GameObject& harbour = place(world, "MapHarbour", quay, MinimapIconKind::Harbour);

    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        // Depends on the fleet's order: entries 1, 3 and 5 are motorbikes, the rest cars.
        // Reordering the garage means changing this line too. Empty entries are skipped by mark().
        const bool bike = i == 1 || i == 3 || i == 5;
        mark(vehicles[i].get(), bike ? MinimapIconKind::PoliceBike : MinimapIconKind::PoliceCar);
    }
    mark(world.findIncludingInactive("LockedPoliceCar"), MinimapIconKind::PoliceCar);
    mark(&helicopter, MinimapIconKind::Helicopter);
    // The boats' names count from 1, so the loop does as well.
    for (int i = 1; i <= GameplayPlaces::kBoats; ++i) {
        mark(world.findIncludingInactive("PoliceBoat" + std::to_string(i)), MinimapIconKind::Boat);
    }

    // The corner map, under the pause and reset buttons; a touch opens the full map.
    // It comes and goes with the top bar (hidden in cut scenes).
    GameObject* bar = world.findIncludingInactive("TopHud");
    // As a layer of the top bar the corner map shares its visibility. Without the bar it gets a
    // canvas of its own.
    GameObject& hud =
        bar ? ui::layer(*bar, "MinimapHud") : ui::canvas(world, "MinimapHud", kMinimapOrder);
    // The pause button ends 120 units from the top (24 + 96), so 124 leaves a gap of 4.
    auto& corner = mapView(hud, "MinimapButton", {{1, 0}, {-24, 124}, {156, 156}}, map);
    corner.radius = 130;
    corner.gameObject().addComponent<bl::Button>();

    GameObject& full = ui::canvas(world, "FullMap", kFullMapOrder);
    auto& shade = full.addComponent<bl::Image>();
    shade.color = {0.01f, 0.02f, 0.05f, 0.82f};
    // The map is moved 150 units left of centre to make room for the panel at the right edge.
    mapView(full, "WholeMap", {{0.5f, 0.5f}, {-150, 0}, {640, 640}}, map).wholeMap = true;
    GameObject& side = ui::panel(full, "Box", {{1, 0.5f}, {-30, 0}, {400, 640}}, "CITY MAP");
    // The screen sits with the corner map and not on FullMap, because that object is switched off
    // while the map is closed.
    auto& screen = hud.addComponent<MapScreen>();
    screen.FullMap = &full;
    screen.Map = &map;
    screen.Route = &route;
    screen.Places = {&helipad, &harbour};
    // Places, names, captions and buttons share one index: 0 is the helipad and 1 the harbour. A
    // new place needs an entry in each, and a higher loop limit.
    screen.PlaceNames = {"the helipad", "the harbour"};
    const char* captions[] = {"ROUTE: HELIPAD (1)", "ROUTE: HARBOUR (2)"};
    std::vector<bl::Ref<GameObject>> placeButtons;
    for (int i = 0; i < 2; ++i) {
        bl::Button& go =
            ui::button(side, i == 0 ? "RouteHelipadButton" : "RouteHarbourButton", captions[i],
                       {{0.5f, 0}, {0, 90 + 86.0f * static_cast<float>(i)}, {340, 72}},
                       ui::palette::button, 24);
        bl::Ref<MapScreen> ref(&screen);
        // The index is copied, so each button keeps its own place number after the loop ends. The
        // reference is tested at the click, and nothing happens if the screen is gone.
        go.onClick.add([ref, i] {
            if (ref) ref->RouteToPlace(i);
        });
        placeButtons.emplace_back(&go.gameObject());
    }
    // Continues the column in steps of 86, a 72 high button and a gap of 14: 90, 176, 262, 348.
    bl::Button& clear = ui::button(side, "ClearRouteButton", "CLEAR ROUTE (3)",
                                   {{0.5f, 0}, {0, 262}, {340, 72}}, ui::palette::panel, 24);
    onClick(clear, screen, &MapScreen::ClearRoute);
    bl::Button& turn = ui::button(side, "RotationButton", "", {{0.5f, 0}, {0, 348}, {340, 72}},
                                  ui::palette::panel, 24);
    // The button itself is made with an empty caption, because this separate label holds the text
    // that changes with the rotation.
    screen.RotationLabel =
        &ui::label(turn.gameObject(), "Label", "North up", {{0.5f, 0.5f}, {0, 0}, {330, 72}}, 24);
    onClick(turn, screen, &MapScreen::ChangeRotation);
    screen.Message =
        &ui::label(side, "Message", "", {{0.5f, 0}, {0, 436}, {360, 60}}, 22, ui::palette::gold);
    bl::Button& close = ui::button(side, "CloseMapButton", "CLOSE (N)",
                                   {{0.5f, 1}, {0, -24}, {340, 80}}, ui::palette::accept, 28);
    onClick(close, screen, &MapScreen::CloseMap);
    // Bound here because `screen` did not exist when the corner's button was added. That button
    // must be present, as the result is used unchecked.
    onClick(*corner.gameObject().getComponent<bl::Button>(), screen, &MapScreen::OpenMap);
    full.setActive(false);

    using bl::Key;
    auto& keys = hud.addComponent<HudKeyBindings>();
    // The keys point at buttons and not at MapScreen methods, so key and touch share one path. N
    // lists both the close button and the corner map, which makes it serve for closing and
    // opening.
    keys.bind({Key::N}, "", {&close.gameObject(), &corner.gameObject()});
    keys.bind({Key::Digit1}, "", {placeButtons[0]});
    keys.bind({Key::Digit2}, "", {placeButtons[1]});
    keys.bind({Key::Digit3}, "", {&clear.gameObject()});
    keys.bind({Key::H}, "", {&turn.gameObject()});
}

}  // namespace content
