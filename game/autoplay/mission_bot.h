#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/key.h"
#include "engine/math/vector3.h"
#include "game/autoplay/armed_pilot.h"
#include "game/autoplay/mission_outcome.h"
#include "game/autoplay/pursuit_driver.h"
#include "game/state/gameplay_events.h"

namespace bl {
class Engine;
class GameObject;
}  // namespace bl

namespace game {

class MissionResults;

// A player that plays one numbered mission from roaming to its reward through the player's own
// controls: the keys that press the on-screen buttons, and the sticks ("Horizontal",
// "Vertical"). It reads what a player sees (panels, the minimap route, where the cars are) and
// writes only the engine's input; it never moves an object or sets a game value, with one
// exception a player has too: a mission that the dispatcher's list never offers is reached the
// way the pause menu's restart reaches it, by the saved mission number ("MissionRandomValue")
// set while another mission runs.
//
// `think` runs before each frame. The bot first gets onto the motorbike (a rider's calls are
// missions), accepts the first mission offered and, when that is not the one asked for,
// restarts into it from the pause menu; for a helicopter mission it turns calls down until a
// helicopter mission rings, since only one of those restarts into another. It then drives the
// minimap's route to the stop zone or stays on the fleeing car's tail until the arrest; in the
// air and at sea it attacks the unit the level marks next, or the fleeing car, with missiles
// and the machine gun. It waits out the end scene and presses CONTINUE on the complete panel.
// The ways besides the straight win a player may take, and the bot with them.
struct BotWays {
    // On the complete panel, the 2x video first (2): its test ad is watched to the end and
    // pays the reward again; then CONTINUE.
    bool takeDouble = false;
    // The first try is let go (its clock runs out) and the failed panel's RESTART (Enter)
    // starts the mission again, which is then played to win.
    bool failFirst = false;
};

class MissionBot {
  public:
    using Ways = BotWays;

    // `giveUpAfter`: game seconds after which a mission not yet won counts as failed.
    explicit MissionBot(int mission, double giveUpAfter = 600, Ways ways = {});
    ~MissionBot();

    void think(bl::Engine& engine);
    bool finished() const { return phase_ == Phase::Done; }
    // The asked mission runs and the bot has the controls (its start's hold is over).
    bool driving() const { return driving_; }
    // Lets go of every key and stick, as a player leaving the controls: a key still held
    // would give the next press no edge.
    void letGo(bl::Engine& engine);
    const MissionOutcome& outcome() const { return outcome_; }
    // What the bot is doing, for the log.
    const char* phaseName() const;

  private:
    enum class Phase { Boot, Board, Offers, Restart, Play, Retry, Ending, Done };
    struct Scene;

    void release(bl::Engine& engine);
    // Presses `key` for this frame; false when a tap is too soon after the last one.
    bool tap(bl::Engine& engine, bl::Key key);
    void stick(bl::Engine& engine, float vertical, float horizontal);
    void finish(std::string failure);
    // Its start was asked for and nothing of its number started.
    void notInThisBuild();
    void listen(bl::Engine& engine);
    // A call is up (free cash or a mission).
    static bool ringing(const Scene& s);

    void board(bl::Engine& engine, Scene& s);
    void answerCalls(bl::Engine& engine, Scene& s);
    void restartInto(bl::Engine& engine, Scene& s);
    void play(bl::Engine& engine, Scene& s);
    void ending(bl::Engine& engine, Scene& s);
    // The failed panel is up: RESTART once when the first try was let go, else the end.
    void failed(bl::Engine& engine, Scene& s);
    // The 2x video on the complete panel; true while it is still being asked for or watched.
    bool doubling(bl::Engine& engine, Scene& s);
    void drive(bl::Engine& engine, Scene& s);
    void attack(bl::Engine& engine, Scene& s);
    // Backs off a vehicle stuck under throttle (the stick given is changed), and with
    // `mayReset` takes the reset button after a few tries.
    void unstick(bl::Engine& engine, float speed, float& vertical, float& horizontal,
                 bool mayReset);
    // Holds `key` down this frame (and lets it go when `down` is false).
    void hold(bl::Engine& engine, bl::Key key, bool down);
    // Nothing but an enemy, or ground beside the target, lies on the way from `from` to `to`.
    static bool clearPath(bl::Vector3 from, bl::Vector3 to);
    // A shot fired now reaches `target`: along the nose for `lock` metres (where a missile's
    // seeker turns it, or as far as the target for a bullet), then straight at it.
    static bool clearShot(const ArmedPilot::Craft& craft, bl::Vector3 target, float lock);
    // A service panel (fuel, ammunition, repair) is up: its button's key pressed.
    bool serviced(bl::Engine& engine);
    // The vehicle the bot is in, with its health (0..100); null on foot.
    bl::GameObject* vehicleOf(bl::Engine& engine, Scene& s, float& health, float& speed);

    int mission_;
    double giveUpAfter_;
    Ways ways_;
    Phase phase_ = Phase::Boot;
    MissionOutcome outcome_;
    PursuitDriver driver_;
    std::vector<bl::Key> held_;  // keys tapped this frame, let go at the next
    std::vector<bl::Key> down_;  // keys held over frames (throttle, machine gun)
    double nextTap_ = 0;         // real seconds before which no key is tapped again
    double startedAt_ = -1;      // game time the bot began
    double missionStart_ = -1;   // game time the asked mission started
    int offered_ = -1;           // the mission that started last
    int called_ = -1;            // the call answered last, until its start is seen
    double calledAt_ = 0;
    double restartAt_ = -1;  // game time the restart was pressed
    double retryAt_ = -1;    // game time the failed panel's RESTART was pressed
    double videoAt_ = -1;    // real seconds when the 2x video was asked for
    bool closing_ = false;
    bool driving_ = false;  // CONTINUE pressed on the complete panel
    bool completedHeard_ = false;
    int coinsAtStart_ = 0;
    float lastHealth_ = -1;
    const bl::GameObject* lastVehicle_ = nullptr;
    // Getting unstuck: seconds the vehicle has been still under throttle, and backing off.
    float stillFor_ = 0;
    float backUpFor_ = 0;
    float backUpSteer_ = 0;
    int stuckCount_ = 0;
    ArmedPilot pilot_;
    bl::Vector3 targetWas_;    // where the attacked target stood a frame ago
    bl::Vector3 targetSpeed_;  // and how fast it moves (m/s)
    const void* targetSeen_ = nullptr;
    std::vector<bl::Ref<bl::GameObject>> servicePanels_;
    std::vector<bl::Vector3> route_;              // this frame's route, kept to spare an allocation
    std::vector<PursuitDriver::Leader> traffic_;  // this frame's traffic cars
    bl::Ref<MissionResults> results_;
    std::unique_ptr<EventSubscriptions> subscriptions_;
    const void* board_ = nullptr;  // the events board subscribed to
};

}  // namespace game
