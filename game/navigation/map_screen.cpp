/*
 * Runs the full-screen map panel and the routes asked for from it. Opening stores the time scale
 * and sets it to zero; closing puts the stored one back. The route object is shared with the
 * missions, so `routed_` records whether the route on show was set here, and `update` checks that
 * record against the route every frame.
 */
#include "game/navigation/map_screen.h"

#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/state/keys.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_route.h"

namespace game {

void MapScreen::start() {
    if (!Route && Map) Route = Map->route;
    if (Map) Map->headingUp = engine().store().getInt(Keys::MinimapHeadingUp, 0) == 1;
    showRotation();
    if (FullMap) FullMap->setActive(false);
}

bool MapScreen::isOpen() const {
    return FullMap && FullMap->activeSelf();
}

void MapScreen::OpenMap() {
    if (isOpen() || !FullMap) return;
    bl::Time& time = engine().time();
    // Opening at scale zero would store that zero in `resumeScale_`, and closing would then leave
    // the game frozen.
    if (time.timeScale() <= 0) return;
    resumeScale_ = time.timeScale();
    time.setTimeScale(0);
    say("");
    FullMap->setActive(true);
}

void MapScreen::CloseMap() {
    if (!isOpen()) return;
    FullMap->setActive(false);
    engine().time().setTimeScale(resumeScale_);
}

void MapScreen::ChangeRotation() {
    if (!Map) return;
    Map->headingUp = !Map->headingUp;
    engine().store().setInt(Keys::MinimapHeadingUp, Map->headingUp ? 1 : 0);
    showRotation();
}

bool MapScreen::missionRouteShown() const {
    // A route on show while `routed_` is negative was not asked for here, so it counts as a
    // mission's.
    return Route && Route->isShowing() && routed_ < 0;
}

void MapScreen::RouteToPlace(int i) {
    if (!Route || i < 0 || i >= static_cast<int>(Places.size()) || !Places[i]) return;
    if (missionRouteShown()) {
        say("Follow the mission's route first");
        return;
    }
    // Replacing one of our own routes is allowed; destination and `routed_` change together, so
    // `update` still finds them matching.
    Route->destination = Places[i];
    Route->startRoute();
    routed_ = i;
    const std::string name = i < static_cast<int>(PlaceNames.size()) ? PlaceNames[i] : "there";
    say("Route to " + name + " set");
}

void MapScreen::ClearRoute() {
    if (routed_ < 0 || !Route) return;
    routed_ = -1;
    Route->stopRoute();
    Route->destination = nullptr;
    say("Route cleared");
}

void MapScreen::update() {
    if (routed_ < 0 || !Route) return;
    // Someone else (a mission) took the route over, or stopped it.
    if (!Route->isShowing() || Route->destination.get() != Places[routed_].get()) {
        routed_ = -1;
        return;
    }
    const bl::GameObject* from = Route->startingPoint.get();
    const bl::GameObject* to = Route->destination.get();
    if (!from || !to) return;
    bl::Vector3 d = from->transform().position() - to->transform().position();
    // Height is left out, so a place above or below the player still counts. One 10 m east and 14
    // m north is about 17.2 m away, within the default 18.
    d.y = 0;
    if (d.magnitude() <= arriveDistance) ClearRoute();
}

void MapScreen::showRotation() {
    if (RotationLabel && Map) RotationLabel->text = Map->headingUp ? "Heading up" : "North up";
}

void MapScreen::say(const std::string& text) {
    if (Message) Message->text = text;
}

}  // namespace game
