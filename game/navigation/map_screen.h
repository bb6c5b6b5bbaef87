#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace bl::minimap {
class Minimap;
class MinimapRoute;
}  // namespace bl::minimap

namespace game {

// The full-screen map: opened from the HUD's minimap (or its key) while the game runs, it
// freezes the game until it is closed. From it the player turns the corner map north-up or
// heading-up (saved) and asks for a route to one of the city's places when no mission route is
// shown; such a route ends by itself when the player gets there.
class MapScreen : public bl::Component {
  public:
    bl::Ref<bl::GameObject> FullMap;  // the full-screen panel
    bl::Ref<bl::minimap::Minimap> Map;
    bl::Ref<bl::minimap::MinimapRoute> Route;
    // The places a route can be asked for, in button order, with their names.
    std::vector<bl::Ref<bl::GameObject>> Places;
    std::vector<std::string> PlaceNames;
    bl::Ref<bl::Text> RotationLabel;  // "North up" or "Heading up"
    bl::Ref<bl::Text> Message;        // what the last button did
    float arriveDistance = 18;        // metres from a place that count as there

    void start() override;
    void update() override;

    // Opens the full map and freezes the game; refused while the game is already frozen
    // behind another panel.
    void OpenMap();
    // Closes it and lets the game run at the speed it had.
    void CloseMap();
    bool isOpen() const;
    // Turns the corner map between north-up and heading-up, and saves the choice.
    void ChangeRotation();
    // Routes the player to place `i`; a mission's route is left alone.
    void RouteToPlace(int i);
    // Stops a route asked for here.
    void ClearRoute();

    // The place the current route leads to, or -1 when none of ours is shown.
    int routedPlace() const { return routed_; }

  private:
    void showRotation();
    void say(const std::string& text);
    bool missionRouteShown() const;
    float resumeScale_ = 1;
    int routed_ = -1;
};

}  // namespace game
