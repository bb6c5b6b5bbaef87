#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/state/gameplay_events.h"

namespace bl::carphysics {
class CarCamera;
}

namespace game {

class AdsManager;
class BoatHandler;
class HelicopterStats;
class PlayerStats;
class bikeHandler;

// The walking officer: his body senses the entry zones of the vehicles, the pets and the spare
// characters in the street, shows the matching button and remembers what is at hand, which the
// gameplay controller's entry operations board. Also unlocking a locked car, changing the
// outfit and changing the companion pet, each paid for by an advertisement. Nothing here is
// saved: a new scene starts with the scene's own choices.
class CharStats : public bl::Component {
  public:
    // The officer that started last; absent once he is gone.
    static bl::Ref<CharStats> instance;

    bl::Ref<bl::GameObject> EnterBtn;
    bl::Ref<bl::GameObject> MoterCycleEnterBtn;
    bl::Ref<bl::GameObject> HelicopterEnterBtn;
    bl::Ref<bl::GameObject> BoatEnterBtn;
    bl::Ref<bl::GameObject> UnlockPanel;  // shown instead of EnterBtn at a locked car
    bl::Ref<bl::GameObject> ChangePetBtn;
    bl::Ref<bl::GameObject> ChangeCharacterBtn;

    // What is at hand; each may be empty.
    bl::Ref<PlayerStats> OutPos;
    bl::Ref<bikeHandler> OutPosOfBike;
    bl::Ref<HelicopterStats> OutPosOfHeli;
    bl::Ref<BoatHandler> OutPosOfBoat;

    // One entry per pet id in each list.
    std::vector<bl::Ref<bl::GameObject>> Pets;      // companions following the officer
    std::vector<bl::Ref<bl::GameObject>> DemoPets;  // pets standing in the street
    std::vector<bl::Ref<bl::GameObject>> Pets_btn;  // each pet's ball-throw button
    std::vector<bl::Ref<bl::GameObject>> Pets_Wait_Image;
    std::vector<bl::Ref<bl::Text>> BallThroughText;
    std::vector<std::string> PetsNames;
    int petid = 0;                    // the street pet at hand
    int L = 0;                        // the pet chosen on the phone
    bl::Ref<bl::GameObject> PetName;  // the pet-name banner
    bl::Ref<bl::Text> _Name;

    int CharacterID = 0;                              // the spare character at hand
    std::vector<bl::MaterialRef> CharacterMaterials;  // one outfit per character id
    std::vector<bl::Ref<bl::MeshRenderer>> characterRenderers;
    std::vector<bl::Ref<bl::GameObject>> AllDommyCharacters;  // spare characters in the street
    bl::Ref<bl::GameObject> pHONE;
    bl::Ref<bl::carphysics::CarCamera> Camera;

    // Seconds the pet-name banner shows.
    static constexpr float kPetNameSeconds = 6;
    // Pet ids up to this one have a name banner.
    static constexpr int kLastNamedPet = 7;

    // Buttons.
    void UnlockThroughAD();
    void ChangeCharacter();
    void ChangePet();
    void ChangePetMobile(int k);
    void sHOWaD();
    void showStaticInt();

    // Reward callbacks and their steps.
    void UnlockAD();
    void pETGRANT();
    void bTNcLICK();
    void PetNameById();
    void PetNAME();
    void PetNAMEoFF();

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void onTriggerEnter(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;

  private:
    void showInterstitial();
    // The zone-entry rule for one volume: fills the slot of its tag and shows its button.
    void take(bl::Collider& zone);
    // A vehicle's entry zone (a trigger tagged with a vehicle kind), not its body.
    static bool isVehicleZone(const bl::Collider& zone);
    // Boarding hides the officer, which ends his zone contacts without exits: the slots of the
    // other vehicles at hand are cleared as those exits would have. The car-physics package's
    // active vehicle goes only when a car is not what was boarded (boarding a car sets it).
    void forgetVehiclesBesides(VehicleMode boarded);
    void resetThrowButtons();
    // Shows the pet's name for a while and reports it under the event built from it.
    void showPetName(int id, std::string (*eventName)(const std::string& pet));
    // The pet guard of a street pet id (Tigger, Crocodile, Wolf), or null.
    bool* guardOf(int id);

    bl::Ref<AdsManager> handler;
    bool Tigger = true;
    bool Crocodile = true;
    bool Wolf = true;
    EventSubscriptions subscriptions_;
    // The vehicles' entry zones the officer stands in, in the order he reached them. Hiding him
    // (boarding, a cut scene) ends these contacts without exits, so it empties the list.
    std::vector<bl::Ref<bl::Collider>> zonesAtHand_;
};

}  // namespace game

// Scripts outside namespace game name these unqualified.
using game::CharStats;
