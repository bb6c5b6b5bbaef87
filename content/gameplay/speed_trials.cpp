#include "content/gameplay/speed_trials.h"

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"
#include "engine/core/world.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/speed_missions.h"
#include "game/objectives/speed_capture_panel.h"

namespace content {

void buildSpeedTrials(GameplayBuild& b) {
    GameController& game = b.game;
    bl::GameObject& hub = game.gameObject();
    auto* missions = hub.getComponent<CrimeMissions>();
    if (!missions) return;
    auto& speed = hub.addComponent<game::SpeedMissions>();
    speed.game = &game;
    speed.missions = missions;
    speed.results = hub.getComponent<game::MissionResults>();
    speed.bikeHud = b.bikeHud;
    if (bl::GameObject* canvas = b.world.findIncludingInactive("SpeedCapture"))
        speed.capture = canvas->getComponent<game::SpeedCapturePanel>();
    // The west ring road runs the city's whole height without a turn: about 780 m, enough for
    // the car to reach 250 km/h from a standstill. The trial starts at its south end, in the
    // northbound lane.
    bl::GameObject& start = b.world.createObject("SpeedTrialStart");
    start.transform().setPosition(
        {CityLayout::roadCentre(0) + 3.5f, 0.2f, -CityLayout::kHalfSize + 14});
    speed.StartPoint = &start;
    for (int m : game::SpeedMissions::kNumbers)
        missions->attach(m, speed);
}

}  // namespace content
