#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/scene/template.h"
#include "game/state/gameplay_events.h"

namespace game {

class AutoAdWithSpin;

// The in-game phone: a main page, the cars, motorbikes and pets pages and the helicopter
// button. For a rewarded video it calls a police car or motorbike, placed in front of the
// player and boarded at once, or the helicopter to the spot. Nothing is called, and no video
// asked for, while the spot in front of the player is taken: a message asks him to move.
class PhoneManager : public bl::Component {
  public:
    static bl::Ref<PhoneManager> instance;

    bl::Ref<bl::GameObject> mainScreen;  // the phone itself, hidden when it is put away
    bl::Ref<bl::GameObject> MainMenuPhone;
    bl::Ref<bl::GameObject> CarPanel;
    bl::Ref<bl::GameObject> BikePanel;
    bl::Ref<bl::GameObject> PetPanel;
    bl::Ref<bl::GameObject> ChangePostion;    // "move to an open spot", on the phone
    bl::Ref<bl::GameObject> ChanPosInOffPan;  // the same on the offers panel; may be absent
    // 0..8 the police cars, 9..11 the motorbikes.
    std::vector<bl::Template> products;
    bl::Ref<bl::GameObject> transformToInstantiateProduct;
    bl::Ref<bl::GameObject> realPlayer;
    bl::Ref<bl::GameObject> HelicopterModel;
    // The on-foot spawn reference (the officer) and its marker in front of him.
    bl::Ref<bl::GameObject> TpsForSpawn;
    bl::Ref<bl::GameObject> TpsSp;
    // The offer clock, whose offers panel offers the phone; may be absent.
    bl::Ref<AutoAdWithSpin> offers;

    static constexpr int kCars = 9;
    static constexpr int kProducts = 12;
    // How long the "move" message stays (seconds of game time).
    static constexpr float kMoveMessageSeconds = 3;

    void start() override;
    void onDestroy() override;

    // Where a called vehicle goes: in front of the car driven, or of the officer.
    void PlayerSet();
    // The phone button: shows the phone at its main page and freezes the game behind it.
    void OpenPhone();
    // The offer clock's offers panel offers the phone: opened from there, putting the phone
    // away (a vehicle called, a pet chosen or the phone closed) also closes the offer and lets
    // the clock run again.
    void OpenFromOffer();
    bool openedFromOffer() const { return fromOffer_; }
    void ShowPage(int page);  // 0 main, 1 cars, 2 motorbikes, 3 pets
    // Car and motorbike buttons, 0..11.
    void CarClicked(int num);
    void SpawanHelicopter();
    void CallSingleCarOrBike();
    // The reward of a car or motorbike video.
    void cALL();
    void SpawanHeliHere();
    // Puts the phone away and lets play go on.
    void DisableWannaWatch();

    // Nothing stands in the way of a vehicle placed at the spawn point.
    bool CanSpawnHere() const;
    int chosenProduct() const { return tempInt; }

  private:
    bl::Routine Position();
    EventSubscriptions events_;
    void createProduct();
    int tempInt = -1;
    bool fromOffer_ = false;
};

}  // namespace game

// Scripts outside namespace game name these unqualified.
using game::PhoneManager;
