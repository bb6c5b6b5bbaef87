#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/math/vector3.h"
#include "game/state/vehicle_mode.h"

namespace bl {
class Engine;
}

namespace game {

// What the officer boarded or left, as the gameplay controller switched to it or from it.
struct VehicleBoarded {
    VehicleMode mode;
    bl::Ref<bl::GameObject> vehicle;
};
struct VehicleLeft {
    VehicleMode mode;
    bl::Ref<bl::GameObject> vehicle;
};
// The wrecked car was repaired, paid with a video or with cash.
struct CarRepaired {
    bl::Ref<bl::GameObject> car;
    bool byVideo = false;
};
// A locked car was unlocked by its advertisement; the officer boards it at once.
struct CarUnlocked {
    bl::Ref<bl::GameObject> car;
};
// The repair panel came up over the wrecked car.
struct RepairPanelShown {};
// The gameplay offer clock is to run or stop (the repair panel holds it).
struct OfferClockSwitched {
    bool running = false;
};
// The player's car drove into a stop zone ("Park"), which hides itself.
struct StopZoneReached {
    bl::Ref<bl::GameObject> zone;
};
// The player's car rammed a traffic car hard enough to wreck it.
struct TrafficCarWrecked {
    bl::Ref<bl::GameObject> car;
    bl::Vector3 position;
};
// The player's vehicle knocked into a street object (roadworks, a parked car) at `position`.
struct StreetCrash {
    bl::Ref<bl::GameObject> object;
    bl::Vector3 position;
};
// The swap button: the player asked to take over `car`.
struct CarSwapAsked {
    bl::Ref<bl::GameObject> car;
};
// A pet chosen on the phone after its video.
struct PetChosenOnPhone {
    int pet = 0;
};
struct MissionStarted {
    int mission = 0;
};
struct MissionCompleted {
    int mission = 0;
};
// The mission countdown reached zero.
struct MissionTimedOut {};

// The gameplay scene's notices, one engine-wide board. A publisher raises an event at the
// moment the step happens and every listener runs before the publisher goes on, in the order
// they subscribed. Scripts subscribe through EventSubscriptions, which end with the script.
class GameplayEvents : public bl::EngineSystem {
  public:
    template <class E>
    using Event = bl::Signal<const E&>;

    static GameplayEvents& of(bl::Engine& engine);

    Event<VehicleBoarded> vehicleBoarded;
    Event<VehicleLeft> vehicleLeft;
    Event<CarRepaired> carRepaired;
    Event<CarUnlocked> carUnlocked;
    Event<RepairPanelShown> repairPanelShown;
    Event<OfferClockSwitched> offerClockSwitched;
    Event<StopZoneReached> stopZoneReached;
    Event<TrafficCarWrecked> trafficCarWrecked;
    Event<StreetCrash> streetCrash;
    Event<CarSwapAsked> carSwapAsked;
    Event<PetChosenOnPhone> petChosenOnPhone;
    Event<MissionStarted> missionStarted;
    Event<MissionCompleted> missionCompleted;
    Event<MissionTimedOut> missionTimedOut;

    // Reads as expired once the board is gone, so a late unsubscription is harmless.
    std::weak_ptr<void> lifetime() const { return alive_; }

  private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The listeners one script holds; they are removed when it (and so this) is destroyed.
class EventSubscriptions {
  public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() { clear(); }

    template <class E>
    void on(GameplayEvents& events, GameplayEvents::Event<E>& event,
            std::function<void(const E&)> listener) {
        const auto id = event.add(std::move(listener));
        removers_.push_back({events.lifetime(), [&event, id] { event.remove(id); }});
    }
    void clear() {
        for (const Remover& r : removers_) {
            if (!r.board.expired()) r.remove();
        }
        removers_.clear();
    }

  private:
    struct Remover {
        std::weak_ptr<void> board;
        std::function<void()> remove;
    };
    std::vector<Remover> removers_;
};

}  // namespace game

// Scripts outside namespace game name these unqualified.
using game::CarRepaired;
using game::CarSwapAsked;
using game::CarUnlocked;
using game::EventSubscriptions;
using game::GameplayEvents;
using game::MissionTimedOut;
using game::OfferClockSwitched;
using game::PetChosenOnPhone;
using game::RepairPanelShown;
using game::StopZoneReached;
using game::StreetCrash;
using game::TrafficCarWrecked;
using game::VehicleBoarded;
using game::VehicleLeft;
