#pragma once

#include "engine/core/component.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"

namespace game {

class AdsManager;
class GameController;
class MissionResults;

// A parking bay of free roam. While the car the player drives stays in the bay the parking
// bar fills while it stands (full in a third of a second at any frame rate; a car rolling
// through does not park); full, the car is held still in
// the bay, the win effect plays, 400 coins are paid a second later and the parking-complete
// panel (`ParkComple`, with its +800 video) opens 1.5 s after that behind an interstitial.
// A bay completes once in its life. Leaving the bay empties the bar; a bay does not count
// while a mission runs, so its panel never opens over a mission.
class ParkingComplete : public bl::Component {
  public:
    static constexpr int kReward = 400;
    static constexpr float kFillPerSecond = 3;  // 0.05 a frame at 60 frames a second
    static constexpr float kPaySeconds = 1;
    static constexpr float kPanelSeconds = 1.5f;
    static constexpr float kStillSpeed = 1;  // m/s: slower than this the car stands in the bay

    bl::Ref<bl::GameObject> winFx;
    bl::Ref<bl::GameObject> ParkingPoint;  // the bay's marker, put away once it is done
    bl::Ref<bl::Rigidbody> Car;            // the car being parked, taken on entry
    bool OneTime = false;
    bool Timer = false;
    bool Once = false;
    float time = 0;
    bl::Ref<bl::Image> Fill_parking;     // the HUD's parking bar's fill
    bl::Ref<bl::GameObject> ParkingBar;  // the bar, shown while the car is in the bay

    bl::Ref<GameController> game;
    bl::Ref<MissionResults> results;

    void start() override;
    void update() override;
    void onTriggerEnter(bl::Collider& other) override;
    void onTriggerStay(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;

    void Com();
    void CompletePanel();
    void AfterAd();

  private:
    // The other side is the body of the car the player drives.
    bool isPlayersCar(const bl::Collider& other) const;
    void showBar(bool shown);
    bool barShown() const;
    bl::Ref<AdsManager> Adshandler;
};

}  // namespace game
