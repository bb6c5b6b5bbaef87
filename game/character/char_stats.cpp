#include "game/character/char_stats.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/character/player_stats.h"
#include "game/services/analytics.h"
#include "game/state/boat_handler.h"
#include "game/state/dog_id.h"
#include "game/state/gameplay_events.h"
#include "game/state/show.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/helicopter_stats.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

namespace cp = bl::carphysics;

bl::Ref<CharStats> CharStats::instance;

namespace {

// Entry zones are volumes on (or under) the object that carries the script.
template <class T>
T* carried(const bl::Collider& zone) {
    return zone.gameObject().getComponentInParent<T>();
}

// Whether `zone` is the entry zone of the vehicle held in `slot`: its body touched and left beside
// the zone, or another vehicle's zone, lets nothing go.
template <class T>
bool isEntryZoneOf(const bl::Collider& zone, const bl::Ref<T>& slot) {
    return zone.isTrigger() && slot && carried<T>(zone) == slot.get();
}

// Leaving the entry zone of the vehicle in `slot` empties the slot and hides its button.
template <class T>
bool letGo(const bl::Collider& zone, bl::Ref<T>& slot, const bl::Ref<bl::GameObject>& button) {
    if (!isEntryZoneOf(zone, slot)) return false;
    slot = nullptr;
    show(button, false);
    return true;
}

int idOf(const bl::Collider& zone) {
    const DogId* id = carried<DogId>(zone);
    if (!id) bl::logWarning("CharStats: ", zone.gameObject().name(), " has no DogId");
    return id ? id->ID : 0;
}

template <class T>
bool inRange(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

void CharStats::awake() {
    GameplayEvents& board = GameplayEvents::of(engine());
    bl::Ref<CharStats> self(this);
    subscriptions_.on<VehicleBoarded>(board, board.vehicleBoarded, [self](const VehicleBoarded& e) {
        if (self) self->forgetVehiclesBesides(e.mode);
    });
}

void CharStats::onDisable() {
    zonesAtHand_.clear();
}

void CharStats::onDestroy() {
    subscriptions_.clear();
}

void CharStats::forgetVehiclesBesides(VehicleMode boarded) {
    zonesAtHand_.clear();
    if (boarded != VehicleMode::Car) {
        OutPos = nullptr;
        show(EnterBtn, false);
        show(UnlockPanel, false);
        cp::CarPhysics::of(engine()).setActivePlayerVehicle(nullptr);
    }
    if (boarded != VehicleMode::Motorbike) {
        OutPosOfBike = nullptr;
        show(MoterCycleEnterBtn, false);
    }
    if (boarded != VehicleMode::Helicopter) {
        OutPosOfHeli = nullptr;
        show(HelicopterEnterBtn, false);
    }
    if (boarded != VehicleMode::Boat) {
        OutPosOfBoat = nullptr;
        show(BoatEnterBtn, false);
    }
}

void CharStats::start() {
    instance = this;
    handler = AdsManager::Instance;
}

bool CharStats::isVehicleZone(const bl::Collider& zone) {
    const bl::GameObject& o = zone.gameObject();
    return zone.isTrigger() && (o.compareTag("Player") || o.compareTag("MotorCycle") ||
                                o.compareTag("Helicopter") || o.compareTag("Boat"));
}

void CharStats::onTriggerEnter(bl::Collider& other) {
    if (isVehicleZone(other)) {
        std::erase(zonesAtHand_, bl::Ref<bl::Collider>(&other));
        zonesAtHand_.emplace_back(&other);
    }
    take(other);
}

void CharStats::take(bl::Collider& other) {
    const bl::GameObject& zone = other.gameObject();
    if (zone.compareTag("Player")) {
        OutPos = carried<PlayerStats>(other);
        auto* car = carried<cp::CarController>(other);
        cp::CarPhysics::of(engine()).setActivePlayerVehicle(car);
        if (OutPos && OutPos->Lock) {
            show(UnlockPanel, true);
        } else {
            show(EnterBtn, true);
        }
    }
    if (zone.compareTag("MotorCycle")) {
        OutPosOfBike = carried<bikeHandler>(other);
        show(MoterCycleEnterBtn, true);
        if (bikeHandler::instance && OutPosOfBike) {
            bikeHandler::instance->ActiveBike = &OutPosOfBike->gameObject();
        }
    }
    if (zone.compareTag("Pet")) {
        petid = idOf(other);
        show(ChangePetBtn, true);
    }
    if (zone.compareTag("Character")) {
        CharacterID = idOf(other);
        show(ChangeCharacterBtn, true);
    }
    if (zone.compareTag("Helicopter")) {
        OutPosOfHeli = carried<HelicopterStats>(other);
        show(HelicopterEnterBtn, true);
    }
    if (zone.compareTag("Boat")) {
        OutPosOfBoat = carried<BoatHandler>(other);
        show(BoatEnterBtn, true);
    }
}

void CharStats::onTriggerExit(bl::Collider& other) {
    // Only the entry zone of what is at hand lets it go: the officer's volume also meets traffic
    // driving past, his dog, the vehicle's own body, bus bays, speed cameras and car parks, and
    // leaving any of them beside a vehicle keeps its button. A zone left after a slot was set
    // elsewhere (the phone, the car swap) forgets nothing.
    std::erase(zonesAtHand_, bl::Ref<bl::Collider>(&other));
    const bl::GameObject& zone = other.gameObject();
    bool forgot = false;
    if (zone.compareTag("Player")) {
        if ((forgot = letGo(other, OutPos, EnterBtn))) {
            cp::CarPhysics::of(engine()).setActivePlayerVehicle(nullptr);
            show(UnlockPanel, false);
        }
    } else if (zone.compareTag("MotorCycle")) {
        forgot = letGo(other, OutPosOfBike, MoterCycleEnterBtn);
    } else if (zone.compareTag("Pet")) {
        show(ChangePetBtn, false);
    } else if (zone.compareTag("Character")) {
        CharacterID = idOf(other);
        show(ChangeCharacterBtn, false);
    } else if (zone.compareTag("Helicopter")) {
        forgot = letGo(other, OutPosOfHeli, HelicopterEnterBtn);
    } else if (zone.compareTag("Boat")) {
        forgot = letGo(other, OutPosOfBoat, BoatEnterBtn);
    }
    if (!forgot) return;
    // Another vehicle of the kind whose zone he still stands in (two cars parked side by side)
    // is at hand again, the one reached last first.
    for (auto it = zonesAtHand_.rbegin(); it != zonesAtHand_.rend(); ++it) {
        bl::Collider* still = it->get();
        if (still && still->enabled() && still->gameObject().activeInHierarchy() &&
            still->gameObject().tag() == zone.tag()) {
            take(*still);
            return;
        }
    }
}

void CharStats::showInterstitial() {
    if (handler) handler->ShowInterstitialWithLoading();
}

void CharStats::sHOWaD() {
    showInterstitial();
}

void CharStats::showStaticInt() {
    showInterstitial();
}

void CharStats::UnlockThroughAD() {
    showInterstitial();
    UnlockAD();
}

void CharStats::UnlockAD() {
    if (OutPos) {
        OutPos->Lock = false;
        show(OutPos->CarUnlockObj, false);
    }
    show(UnlockPanel, false);
    GameplayEvents::of(engine()).carUnlocked.invoke(
        {OutPos ? bl::Ref<bl::GameObject>(&OutPos->gameObject()) : nullptr});
    Analytics::Log(AnalyticsEvents::Car_Unlock_Through_Ad);
}

void CharStats::ChangeCharacter() {
    showInterstitial();
    if (!inRange(CharacterMaterials, CharacterID)) {
        bl::logError("CharStats: no outfit ", CharacterID);
        return;
    }
    const bl::MaterialRef& outfit = CharacterMaterials[static_cast<std::size_t>(CharacterID)];
    for (const auto& r : characterRenderers) {
        if (r) r->setSharedMaterial(outfit);
    }
    // The look now worn leaves the street and the one worn before comes back.
    for (const auto& c : AllDommyCharacters)
        show(c, true);
    if (inRange(AllDommyCharacters, CharacterID)) {
        show(AllDommyCharacters[static_cast<std::size_t>(CharacterID)], false);
    }
    Analytics::Log(AnalyticsEvents::GP_Character_Changed_By_Env);
}

bool* CharStats::guardOf(int id) {
    switch (id) {
        case 1:
            return &Tigger;
        case 2:
            return &Crocodile;
        case 3:
            return &Wolf;
        default:
            return nullptr;
    }
}

void CharStats::ChangePet() {
    bl::Ref<CharStats> self(this);
    bool* guard = guardOf(petid);
    if (guard && *guard) {
        // The first choice of a guarded pet costs a video; the guard drops when it is asked
        // for, whether or not the video is watched to the end.
        if (handler) {
            handler->ShowRewardedWithLoading(
                [self] {
                    if (self) self->pETGRANT();
                },
                true);
            *guard = false;
        }
    } else if (guard) {
        pETGRANT();
    } else {
        pETGRANT();
        showInterstitial();
    }
    bl::logInfo("petid: ", petid);
    Analytics::Log(AnalyticsEvents::Pet_Changed_By_Env);
}

void CharStats::pETGRANT() {
    for (int i = 0; i < static_cast<int>(Pets.size()); ++i) {
        show(Pets[static_cast<std::size_t>(i)], i == petid);
    }
    for (int i = 0; i < static_cast<int>(DemoPets.size()); ++i) {
        show(DemoPets[static_cast<std::size_t>(i)], i != petid);
    }
    for (int i = 0; i < static_cast<int>(Pets_btn.size()); ++i) {
        show(Pets_btn[static_cast<std::size_t>(i)], i == petid);
    }
    show(ChangePetBtn, false);
    PetNameById();
    resetThrowButtons();
}

void CharStats::resetThrowButtons() {
    for (std::size_t i = 0; i < Pets_btn.size(); ++i) {
        if (Pets_btn[i]) {
            if (auto* b = Pets_btn[i]->getComponent<bl::Button>()) b->interactable = true;
        }
        if (i < Pets_Wait_Image.size()) show(Pets_Wait_Image[i], false);
        if (i < BallThroughText.size() && BallThroughText[i]) BallThroughText[i]->text = "02";
    }
}

void CharStats::showPetName(int id, std::string (*eventName)(const std::string& pet)) {
    std::string name;
    if (inRange(PetsNames, id)) {
        name = PetsNames[static_cast<std::size_t>(id)];
    } else {
        bl::logWarning("CharStats: pet ", id, " has no name");
    }
    if (id >= 0 && id <= kLastNamedPet) {
        show(PetName, true);
        if (_Name) _Name->text = name;
        // Each change hides the banner on its own clock.
        invoke("PetNAMEoFF", kPetNameSeconds, &CharStats::PetNAMEoFF);
    }
    Analytics::LogCloud(eventName(name));
}

void CharStats::PetNameById() {
    showPetName(petid, AnalyticsEvents::PetEnvName);
}

void CharStats::PetNAME() {
    showPetName(L, AnalyticsEvents::PetMblName);
}

void CharStats::PetNAMEoFF() {
    show(PetName, false);
}

void CharStats::ChangePetMobile(int k) {
    L = k;
    if (handler) {
        bl::Ref<CharStats> self(this);
        handler->ShowRewardedWithLoading(
            [self] {
                if (self) self->bTNcLICK();
            },
            true);
    }
    Analytics::Log(AnalyticsEvents::GP_Pet_Changed_By_Mbl);
}

void CharStats::bTNcLICK() {
    for (int i = 0; i < static_cast<int>(Pets.size()); ++i) {
        show(Pets[static_cast<std::size_t>(i)], i == L);
    }
    for (int i = 0; i < static_cast<int>(Pets_btn.size()); ++i) {
        show(Pets_btn[static_cast<std::size_t>(i)], i == L);
    }
    show(pHONE, false);
    GameplayEvents::of(engine()).petChosenOnPhone.invoke({L});
    PetNAME();
    resetThrowButtons();
    // The gameplay controller's HideMB: the medium rectangle gives way to the top banner.
    if (handler) handler->ShowTopBannerWithMediation();
}

}  // namespace game
