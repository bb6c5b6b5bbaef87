#include "game/autoplay/mission_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/air_sea_missions.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/speed_missions.h"
#include "game/objectives/enemy_parent.h"
#include "game/objectives/heli_chase_car.h"
#include "game/objectives/parking_andchasing.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/boat_controller.h"
#include "game/vehicles/enemy_ai.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/helicopter_controller.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/minimap/minimap_route.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_spawner.h"

namespace game {

namespace cp = bl::carphysics;

namespace {

constexpr double kTapGap = 0.25;       // real seconds between two taps of the bot's keys
constexpr double kStartWait = 1.5;     // game seconds a start may take after its button
constexpr float kStuckSeconds = 1.5f;  // still under throttle this long: back off
constexpr float kBackUpSeconds = 1.2f;
constexpr int kStucksBeforeReset = 4;  // then the reset button
// Real seconds the 2x video may take to load, play and pay (its test ad runs five).
constexpr double kVideoWait = 30;

bool shown(const bl::Ref<bl::GameObject>& o) {
    return o && o->activeInHierarchy();
}

bl::Vector3 flat(bl::Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// What the bot looks at this frame; every reference may be absent.
struct MissionBot::Scene {
    GameController* game = nullptr;
    MissionResults* results = nullptr;
    CrimeMissions* missions = nullptr;
    AutoAdWithSpin* offers = nullptr;
};

bool MissionBot::ringing(const Scene& s) {
    if (!s.offers) return false;
    if (shown(s.offers->FreeCashPanel)) return true;
    for (const bl::Ref<bl::GameObject>& panel : s.offers->Missions)
        if (shown(panel)) return true;
    return false;
}

MissionBot::MissionBot(int mission, double giveUpAfter, Ways ways)
    : mission_(mission), giveUpAfter_(giveUpAfter), ways_(ways) {
    pilot_.lineOfSight = [](bl::Vector3 from, bl::Vector3 to) { return clearPath(from, to); };
    outcome_.mission = mission;
}

MissionBot::~MissionBot() = default;

const char* MissionBot::phaseName() const {
    switch (phase_) {
        case Phase::Boot:
            return "waiting for the city";
        case Phase::Board:
            return "getting onto the motorbike";
        case Phase::Offers:
            return "waiting for a call";
        case Phase::Restart:
            return "restarting into the mission";
        case Phase::Play:
            return ways_.failFirst && outcome_.restarts == 0 ? "letting the first try run out"
                                                             : "playing the mission";
        case Phase::Retry:
            return "restarting from the failed panel";
        case Phase::Ending:
            return "waiting for the complete panel";
        case Phase::Done:
            return "done";
    }
    return "";
}

void MissionBot::release(bl::Engine& engine) {
    for (bl::Key k : held_)
        engine.input().setKey(k, false);
    held_.clear();
}

void MissionBot::letGo(bl::Engine& engine) {
    release(engine);
    for (bl::Key k : down_)
        engine.input().setKey(k, false);
    down_.clear();
    stick(engine, 0, 0);
}

void MissionBot::hold(bl::Engine& engine, bl::Key key, bool down) {
    const auto at = std::find(down_.begin(), down_.end(), key);
    if (down == (at != down_.end())) return;
    engine.input().setKey(key, down);
    if (down) {
        down_.push_back(key);
    } else {
        down_.erase(at);
    }
}

bool MissionBot::tap(bl::Engine& engine, bl::Key key) {
    const double now = engine.time().unscaledTime();
    if (now < nextTap_) return false;
    nextTap_ = now + kTapGap;
    engine.input().setKey(key, true);
    held_.push_back(key);
    return true;
}

void MissionBot::stick(bl::Engine& engine, float vertical, float horizontal) {
    engine.input().setAxis("Vertical", vertical);
    engine.input().setAxis("Horizontal", horizontal);
}

void MissionBot::finish(std::string failure) {
    outcome_.failure = std::move(failure);
    phase_ = Phase::Done;
}

void MissionBot::notInThisBuild() {
    outcome_.available = false;
    finish("mission " + std::to_string(mission_) + " is not in this build");
}

void MissionBot::listen(bl::Engine& engine) {
    GameplayEvents& events = GameplayEvents::of(engine);
    if (board_ == &events) return;
    board_ = &events;
    subscriptions_ = std::make_unique<EventSubscriptions>();
    bl::Engine* e = &engine;
    subscriptions_->on<MissionStarted>(events, events.missionStarted,
                                       [this, e](const MissionStarted& s) {
                                           offered_ = s.mission;
                                           if (s.mission != mission_ && outcome_.reachedFrom < 0)
                                               outcome_.reachedFrom = s.mission;
                                           if (s.mission != mission_ || missionStart_ >= 0) return;
                                           missionStart_ = e->time().time();
                                           if (SaveData* save = SaveData::instance)
                                               coinsAtStart_ = save->Coins();
                                           phase_ = Phase::Play;
                                       });
    subscriptions_->on<MissionCompleted>(events, events.missionCompleted,
                                         [this, e](const MissionCompleted& c) {
                                             if (c.mission != mission_ || missionStart_ < 0) return;
                                             completedHeard_ = true;
                                             outcome_.completed = true;
                                             outcome_.seconds = e->time().time() - missionStart_;
                                             if (CrimeMissions::isArrest(c.mission))
                                                 ++outcome_.arrests;
                                         });
}

void MissionBot::think(bl::Engine& engine) {
    release(engine);
    if (phase_ == Phase::Done) return;
    listen(engine);
    const double now = engine.time().time();
    if (startedAt_ < 0) startedAt_ = now;
    if (now - startedAt_ > giveUpAfter_) {
        stick(engine, 0, 0);
        finish("gave up after " + std::to_string(static_cast<int>(giveUpAfter_)) + " s while " +
               phaseName());
        return;
    }

    Scene s;
    s.game = GameController::instance.get();
    if (!s.game) {
        phase_ = Phase::Boot;
        return;
    }
    // Found again once a scene load has taken the last one away.
    if (!results_) results_ = engine.world().findObjectOfType<MissionResults>(true);
    s.results = results_.get();
    if (s.results) {
        s.missions = s.results->missions.get();
        s.offers = s.results->offers.get();
    }
    if (outcome_.title.empty() && s.missions && mission_ >= 0 &&
        mission_ < CrimeMissions::kMissionCount) {
        outcome_.title = s.missions->records[static_cast<std::size_t>(mission_)].title;
    }
    if (phase_ == Phase::Boot) phase_ = Phase::Board;

    if (shown(s.game->Game_Elements.LevelFailed)) {
        failed(engine, s);
        return;
    }

    switch (phase_) {
        case Phase::Boot:
        case Phase::Board:
            board(engine, s);
            break;
        case Phase::Offers:
            answerCalls(engine, s);
            break;
        case Phase::Restart:
            restartInto(engine, s);
            break;
        case Phase::Play:
            play(engine, s);
            break;
        case Phase::Retry:
            // The restarted mission's start moves the bot on to playing it.
            stick(engine, 0, 0);
            if (engine.time().time() - retryAt_ > kStartWait)
                finish("the failed panel's RESTART started nothing");
            break;
        case Phase::Ending:
            ending(engine, s);
            break;
        case Phase::Done:
            break;
    }
}

void MissionBot::board(bl::Engine& engine, Scene& s) {
    GameController& g = *s.game;
    if (g.mode != VehicleMode::OnFoot) {
        stick(engine, 0, 0);
        phase_ = Phase::Offers;
        return;
    }
    // The motorbike: a rider's calls are missions at once (a driver's first call is free cash,
    // and the next comes 40 s later), and every mission switches to its own vehicle.
    CharStats* officer = CharStats::instance.get();
    if (officer && shown(officer->MoterCycleEnterBtn)) {
        stick(engine, 0, 0);
        tap(engine, bl::Key::E);
        return;
    }
    // Walk to the nearest one, the stick taken relative to the camera as the officer moves.
    if (!g.CharPlayer || !g.CharPlayer->activeInHierarchy()) return;
    const bl::Vector3 at = g.CharPlayer->transform().position();
    const bl::GameObject* nearest = nullptr;
    float best = INFINITY;
    for (const bl::Ref<bl::GameObject>& v : g.players) {
        if (!v || !v->activeInHierarchy() ||
            !v->getComponentInChildren<bl::motorbike::BikeController>()) {
            continue;
        }
        const float dist = bl::Vector3::distance(v->transform().position(), at);
        if (dist < best) {
            best = dist;
            nearest = v.get();
        }
    }
    if (!nearest) return;
    const bl::Vector3 to = flat(nearest->transform().position() - at).normalized();
    bl::Vector3 forward = bl::Vector3::forward(), right = bl::Vector3::right();
    if (g.CharCam) {
        forward = flat(g.CharCam->transform().forward()).normalized();
        right = flat(g.CharCam->transform().right()).normalized();
    }
    stick(engine, bl::Vector3::dot(to, forward), bl::Vector3::dot(to, right));
}

void MissionBot::answerCalls(bl::Engine& engine, Scene& s) {
    GameController& g = *s.game;
    stick(engine, 0, 0);
    if (g.mode == VehicleMode::OnFoot && !g.PlayingMission) {
        phase_ = Phase::Board;
        return;
    }
    // A mission other than the asked one runs (the call answered, or one left by the bot
    // before): restart into the asked one from the pause menu.
    if (g.PlayingMission && called_ != mission_) {
        called_ = -1;
        phase_ = Phase::Restart;
        return;
    }
    if (!s.offers) return;
    if (shown(s.offers->FreeCashPanel)) {
        tap(engine, bl::Key::Backspace);
        return;
    }
    for (std::size_t m = 0; m < s.offers->Missions.size(); ++m) {
        if (!shown(s.offers->Missions[m])) continue;
        // Only a helicopter mission restarts into another (the restart does not switch into
        // the helicopter): other calls are turned down until one rings.
        if (AirSeaMissions::isHelicopter(mission_) &&
            !AirSeaMissions::isHelicopter(static_cast<int>(m))) {
            tap(engine, bl::Key::Backspace);
            return;
        }
        offered_ = -1;
        calledAt_ = engine.time().time();
        called_ = static_cast<int>(m);
        tap(engine, bl::Key::Enter);
        return;
    }
    // A call answered: its mission starts at once, or the build does not have it yet.
    if (called_ < 0 || engine.time().time() - calledAt_ < kStartWait) return;
    if (called_ == mission_ && offered_ != mission_) {
        notInThisBuild();
    }
    called_ = -1;
}

void MissionBot::restartInto(bl::Engine& engine, Scene& s) {
    GameController& g = *s.game;
    stick(engine, 0, 0);
    // After the start's hold, so the hold's end does not fall on the restarted mission.
    if (s.missions && shown(s.missions->StartTimer)) return;
    if (restartAt_ >= 0) {
        if (engine.time().time() - restartAt_ < kStartWait) return;
        // The restart pressed and nothing of the asked number started.
        notInThisBuild();
        return;
    }
    if (ringing(s)) {
        tap(engine, bl::Key::Backspace);
        return;
    }
    if (!shown(g.Game_Elements.PauseMenu)) {
        tap(engine, bl::Key::Escape);
        return;
    }
    // The only saved value the bot writes: the number the pause menu's restart starts.
    engine.store().setInt(Keys::MissionRandomValue, mission_);
    if (tap(engine, bl::Key::Backspace)) restartAt_ = engine.time().time();
}

void MissionBot::play(bl::Engine& engine, Scene& s) {
    if (completedHeard_) {
        driving_ = false;
        letGo(engine);
        phase_ = Phase::Ending;
        return;
    }
    if (s.missions && shown(s.missions->StartTimer)) {
        stick(engine, 0, 0);
        return;
    }
    // A call that rings during the mission is turned down.
    if (ringing(s)) {
        stick(engine, 0, 0);
        tap(engine, bl::Key::Backspace);
        return;
    }
    // The first try let go: the bot stands by while its clock runs out.
    if (ways_.failFirst && outcome_.restarts == 0) {
        stick(engine, 0, 0);
        serviced(engine);
        return;
    }
    driving_ = true;
    drive(engine, s);
}

void MissionBot::failed(bl::Engine& engine, Scene& s) {
    stick(engine, 0, 0);
    std::string why = "failed";
    if (s.results && s.results->FailedTitle && s.results->FailedReason) {
        why = s.results->FailedTitle->text + ": " + s.results->FailedReason->text;
    }
    if (!ways_.failFirst || outcome_.restarts > 0 || missionStart_ < 0) {
        finish(why);
        return;
    }
    // RESTART starts the running mission again in place.
    if (!tap(engine, bl::Key::Enter)) return;
    outcome_.restartedAfter = why;
    ++outcome_.restarts;
    missionStart_ = -1;
    driving_ = false;
    retryAt_ = engine.time().time();
    phase_ = Phase::Retry;
}

bl::GameObject* MissionBot::vehicleOf(bl::Engine& engine, Scene& s, float& health, float& speed) {
    GameController& g = *s.game;
    health = -1;
    speed = 0;
    if (g.OnBike() && g.CurrentActiveBike) {
        auto* bike = g.CurrentActiveBike->getComponentInChildren<bl::motorbike::BikeController>();
        if (!bike) return nullptr;
        speed = bike->speed() / 3.6f;
        if (bikeHandler* handler = bikeHandler::instance.get())
            health = static_cast<float>(handler->bikeHealth);
        return &bike->gameObject();
    }
    if (g.inCar()) {
        cp::CarController* car = cp::CarPhysics::of(engine).activePlayerVehicle();
        if (!car) return nullptr;
        speed = car->speed() / 3.6f;
        if (auto* stats = car->gameObject().getComponentInParent<PlayerStats>())
            health = stats->Currenthealth;
        return &car->gameObject();
    }
    if (g.InHelicopter()) {
        HelicopterController* heli = HelicopterController::Instance.get();
        if (!heli) return nullptr;
        health = heli->Health;
        return &heli->gameObject();
    }
    if (g.InBoat()) {
        BoatController* boat = BoatController::Instance.get();
        if (!boat) return nullptr;
        health = boat->Health;
        speed = boat->CurrentSpeed() / 3.6f;
        return &boat->gameObject();
    }
    return nullptr;
}

void MissionBot::drive(bl::Engine& engine, Scene& s) {
    GameController& g = *s.game;
    float health = -1, speed = 0;
    bl::GameObject* vehicle = vehicleOf(engine, s, health, speed);
    // Damage is what the vehicle the bot is in loses; a vehicle changed (a switch at the
    // start, a repair) starts the count again from its own health.
    if (health >= 0 && vehicle == lastVehicle_ && lastHealth_ >= 0 && health < lastHealth_)
        outcome_.damage += lastHealth_ - health;
    lastHealth_ = health;
    lastVehicle_ = vehicle;
    if (vehicle && (g.InHelicopter() || g.InBoat())) {
        attack(engine, s);
        return;
    }
    // A speed trial starts on a long straight: full throttle ahead, and in the car the nitro
    // from 175 km/h (the trials past 200 need it).
    if (vehicle && SpeedMissions::kindOf(mission_) >= 0) {
        if (g.inCar() && speed * 3.6f > 175) {
            const cp::CarController* car = cp::CarPhysics::of(engine).activePlayerVehicle();
            if (car && !car->nitroActive()) tap(engine, bl::Key::LeftShift);
        }
        stick(engine, 1, 0);
        return;
    }
    if (!vehicle || !g.CurrentLevelClone) {
        stick(engine, 0, 0);
        return;
    }
    PursuitDriver::Pose pose{vehicle->transform().position(),
                             flat(vehicle->transform().forward()).normalized(), speed};

    // The target: the fleeing car, or the stop zone the level marks.
    PursuitDriver::Leader leader;
    bool chasing = false;
    bl::Vector3 target = g.CurrentLevelClone->transform().position();
    if (auto* chase = g.CurrentLevelClone->getComponentInChildren<ParkingAndchasing>()) {
        chasing = true;
        leader.position = chase->transform().position();
        target = leader.position;
        if (auto* car = chase->getComponent<cp::CarController>())
            leader.speed = car->speed() / 3.6f;
        leader.gap = 6;
    } else if (bl::Transform* zone = g.CurrentLevelClone->transform().find("StopZone")) {
        target = zone->position();
    }
    route_.clear();
    if (g.Route && g.Route->isShowing() && g.Route->positions().size() >= 2) {
        route_ = g.Route->positions();
    } else {
        route_ = {pose.position, target};
    }
    if (!chasing && bl::Vector3::distance(flat(route_.back()), flat(target)) > 3) {
        route_.push_back(target);
    }

    // Traffic in the lane ahead (the game puts it away during a mission, but not always all).
    float limit = 1e9f;
    if (g.Spawner) {
        traffic_.clear();
        for (const bl::Ref<bl::traffic::TrafficCar>& car : g.Spawner->cars()) {
            if (!car || !car->gameObject().activeInHierarchy()) continue;
            const bl::Transform& t = car->gameObject().transform();
            float along = 0;
            if (auto* body = car->gameObject().getComponent<bl::Rigidbody>())
                along = bl::Vector3::dot(body->velocity(), pose.forward);
            traffic_.push_back({t.position(), along, 8});
        }
        PursuitDriver::Leader ahead;
        if (driver_.trafficAhead(pose, traffic_, ahead))
            limit = PursuitDriver::followSpeed(pose, ahead);
    }
    PursuitDriver::Controls c =
        driver_.drive(pose, route_, false, chasing ? &leader : nullptr, limit);

    unstick(engine, speed, c.vertical, c.horizontal, true);
    stick(engine, c.vertical, c.horizontal);
}

void MissionBot::unstick(bl::Engine& engine, float speed, float& vertical, float& horizontal,
                         bool mayReset) {
    // Stuck against something under throttle: back off with the wheels (or the rudder) the
    // other way, and after a few tries take the reset button.
    const float dt = engine.time().deltaTime();
    if (backUpFor_ > 0) {
        backUpFor_ -= dt;
        vertical = -0.8f;
        horizontal = -backUpSteer_;
    } else if (vertical > 0.3f && std::fabs(speed) < 1) {
        stillFor_ += dt;
        if (stillFor_ > kStuckSeconds) {
            stillFor_ = 0;
            backUpFor_ = kBackUpSeconds;
            backUpSteer_ = horizontal >= 0 ? 1.0f : -1.0f;
            if (++stuckCount_ >= kStucksBeforeReset && mayReset) {
                stuckCount_ = 0;
                tap(engine, bl::Key::R);
            }
        }
    } else if (std::fabs(speed) > 3) {
        stillFor_ = 0;
    }
}

bool MissionBot::clearPath(bl::Vector3 from, bl::Vector3 to) {
    // A missile bursting this close to the target still hurts it (its blast reaches 15 m).
    constexpr float kNearTarget = 11;
    const float reach = bl::Vector3::distance(from, to);
    if (reach < 1e-3f) return true;
    bl::RaycastHit hit;
    if (!bl::Physics::raycast(from, (to - from) / reach, &hit, reach, bl::kAllLayers,
                              bl::QueryTriggers::Ignore)) {
        return true;
    }
    const bl::Transform* t = hit.transform();
    if (t && t->gameObject().tag() == "Enemy") return true;
    return bl::Vector3::distance(hit.point, to) < kNearTarget;
}

bool MissionBot::clearShot(const ArmedPilot::Craft& craft, bl::Vector3 target, float lock) {
    constexpr float kClearOfSelf = 6;  // metres: the line starts ahead of the craft's own hull
    const bl::Vector3 from = craft.position + craft.nose * kClearOfSelf;
    if (lock <= kClearOfSelf) return clearPath(from, target);
    // Straight along the nose to where the seeker turns it, then at the target.
    const bl::Vector3 turn = craft.position + craft.nose * lock;
    return clearPath(from, turn) && clearPath(turn, target);
}

bool MissionBot::serviced(bl::Engine& engine) {
    // The service panels that open when fuel, ammunition or health runs out, with the key
    // that presses their button.
    static constexpr struct {
        const char* panel;
        bl::Key key;
    } kPanels[] = {
        {"ServicePanels/HeliFuelPanel", bl::Key::Enter},
        {"ServicePanels/HeliRepairPanel", bl::Key::R},
        {"ServicePanels/HeliMissilePanel", bl::Key::R},
        {"ServicePanels/HeliMachineGunPanel", bl::Key::R},
        {"ServicePanels/BoatRepairPanel", bl::Key::Enter},
        {"ServicePanels/BoatFuelPanel", bl::Key::Enter},
        {"ServicePanels/BoatMissilePanel", bl::Key::Enter},
        {"ServicePanels/BoatMachineGunPanel", bl::Key::Enter},
    };
    if (servicePanels_.empty()) {
        for (const auto& p : kPanels)
            servicePanels_.emplace_back(engine.world().findIncludingInactive(p.panel));
    }
    for (std::size_t i = 0; i < servicePanels_.size(); ++i) {
        if (!shown(servicePanels_[i])) continue;
        tap(engine, kPanels[i].key);
        return true;
    }
    return false;
}

void MissionBot::attack(bl::Engine& engine, Scene& s) {
    GameController& g = *s.game;
    const bool air = g.InHelicopter();
    if (serviced(engine)) {
        stick(engine, 0, 0);
        hold(engine, bl::Key::LeftControl, false);
        return;
    }
    ArmedPilot::Craft craft;
    if (air) {
        HelicopterController* heli = HelicopterController::Instance.get();
        if (!heli || !heli->HelicopterModel) return;
        const bl::Transform& at = heli->HelicopterModel->gameObject().transform();
        craft.position = at.position();
        craft.nose = at.forward();
        if (heli->canvas && heli->canvas->slider_Propeller)
            craft.throttle = heli->canvas->slider_Propeller->value();
    } else {
        BoatController* boat = BoatController::Instance.get();
        if (!boat) return;
        craft.position = boat->transform().position();
        craft.nose = boat->transform().forward();
        if (boat->rb) craft.speed = bl::Vector3::dot(boat->rb->velocity(), craft.nose);
    }

    // The target: the unit the level marks next (the first still standing), or the fleeing car.
    const bl::GameObject* target = nullptr;
    if (g.CurrentLevelClone) {
        if (auto* group = g.CurrentLevelClone->getComponentInChildren<EnemyParent>()) {
            for (const bl::Ref<bl::GameObject>& unit : group->EnemysTank) {
                const EnemyAI* enemy = unit ? unit->getComponentInChildren<EnemyAI>() : nullptr;
                if (unit && !(enemy && enemy->isExploded)) {
                    target = unit.get();
                    break;
                }
            }
        } else if (auto* car = g.CurrentLevelClone->getComponentInChildren<HeliChaseCar>()) {
            if (!car->blownUp()) target = &car->gameObject();
        }
    }
    ArmedPilot::Controls c;
    if (target) {
        ArmedPilot::Target aim{target->transform().position() + bl::Vector3{0, 1, 0}, {}};
        const float dt = engine.time().deltaTime();
        // Its speed from frame to frame, smoothed as an eye would.
        if (target == targetSeen_ && dt > 0) {
            targetSpeed_ += ((aim.position - targetWas_) / dt - targetSpeed_) * 0.1f;
        } else {
            targetSpeed_ = {};
        }
        aim.velocity = targetSpeed_;
        targetSeen_ = target;
        targetWas_ = aim.position;
        const float groundY = target->transform().position().y;
        c = air ? pilot_.fly(craft, aim, groundY) : pilot_.sail(craft, aim);
        // A building (or the shore) in the line of fire takes the shot: hold it.
        const bl::Vector3 missileAim = ArmedPilot::aimPoint(craft, aim, ArmedPilot::kMissileSpeed);
        const float lock = air ? pilot_.seekerLock(craft, missileAim, groundY) : 0;
        if (c.missile && !clearShot(craft, missileAim, lock)) c.missile = false;
        const bl::Vector3 bulletAim = ArmedPilot::aimPoint(craft, aim, ArmedPilot::kBulletSpeed);
        if (c.gun && !clearShot(craft, bulletAim, bl::Vector3::distance(craft.position, bulletAim)))
            c.gun = false;
    } else {
        // Nothing left to fire at: hover, or drift, until the level completes.
        c.climb = air && craft.throttle < pilot_.cruiseThrottle;
    }
    if (!air) unstick(engine, craft.speed, c.vertical, c.horizontal, false);
    hold(engine, bl::Key::Space, air && c.climb);
    hold(engine, bl::Key::LeftControl, c.gun);
    if (c.missile) tap(engine, bl::Key::Q);
    stick(engine, c.vertical, c.horizontal);
}

void MissionBot::ending(bl::Engine& engine, Scene& s) {
    GameController& g = *s.game;
    stick(engine, 0, 0);
    // A service panel that came up with the last shot (a boat hit as it won) stands in the
    // complete panel's way.
    if (serviced(engine)) return;
    const Game_Dialogues& d = g.Game_Elements;
    if (!closing_) {
        if (!shown(d.LevelComplete)) return;
        if (SaveData* save = SaveData::instance) outcome_.reward = save->Coins() - coinsAtStart_;
        if (!g.levels.empty() && g.levels[0].isRewardBase)
            outcome_.recordReward = std::max(0, g.levels[0].coinReward);
        closing_ = true;
    }
    if (doubling(engine, s)) return;
    if (!shown(d.LevelComplete)) {
        phase_ = Phase::Done;
        return;
    }
    // CONTINUE: the reward as paid (and doubled, when the video was asked for).
    tap(engine, bl::Key::Enter);
}

bool MissionBot::doubling(bl::Engine& engine, Scene& s) {
    if (!ways_.takeDouble || outcome_.doubled || !outcome_.failure.empty()) return false;
    const double now = engine.time().unscaledTime();
    if (videoAt_ < 0) {
        // A reward that cannot be doubled offers no video.
        if (!shown(s.game->Game_Elements.doubleRewardBtn)) return false;
        // Pressed until the request freezes the game for its loading panel and the ad (a press
        // in the frame the panel comes up finds it not yet laid out).
        if (engine.time().timeScale() == 0) {
            videoAt_ = now;
        } else {
            tap(engine, bl::Key::Digit2);
        }
        return true;
    }
    // The game stands still under the video; it pays once watched to its end. No key is
    // pressed meanwhile: Enter or Escape would close it early and forfeit the double.
    SaveData* save = SaveData::instance;
    const int paid = save ? save->Coins() - coinsAtStart_ : 0;
    if (paid > outcome_.reward) {
        outcome_.reward = paid;
        outcome_.doubled = true;
        return false;
    }
    if (now - videoAt_ < kVideoWait) return true;
    outcome_.failure = "the 2x video paid nothing";
    return false;
}

}  // namespace game
