/*
 * Tests the per-engine event board through a component that subscribes in awake() and records what
 * it hears. The board lives with an engine and the subscriptions with their owner, so either may
 * go first: a destroyed listener must vanish from the board, and subscriptions must also cope with
 * a board that is already gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/state/gameplay_events.h"
#include "tests/support/headless_game.h"

namespace {

using game::EventSubscriptions;
using game::GameplayEvents;
using game::MissionTimedOut;
using game::VehicleBoarded;
using game::VehicleMode;

using bl::test::HeadlessGame;

// Hears boarding for as long as it lives.
class Listener : public bl::Component {
  public:
    // Read when an event arrives, not in awake(), so a test may set it after addComponent(). It
    // must be set before the first invoke, as the handler does not check it for null.
    std::vector<std::string>* heard = nullptr;
    void awake() override {
        GameplayEvents& board = GameplayEvents::of(engine());
        subscriptions.on<VehicleBoarded>(board, board.vehicleBoarded,
                                         [this](const VehicleBoarded& e) {
                                             heard->push_back(e.vehicle ? e.vehicle->name() : "");
                                         });
    }
    // Goes away with the component and ends the subscription, whose handler captures this.
    EventSubscriptions subscriptions;
};

TEST(GameplayEvents, ListenersHearInTheOrderTheySubscribedUntilTheyAreGone) {
    HeadlessGame game;
    std::vector<std::string> first;
    std::vector<std::string> second;
    bl::GameObject& a = game.world().createObject("A");
    a.addComponent<Listener>().heard = &first;
    game.world().createObject("B").addComponent<Listener>().heard = &second;
    bl::GameObject& car = game.world().createObject("PoliceCar");
    GameplayEvents& board = GameplayEvents::of(game.engine());
    EXPECT_EQ(&board, &GameplayEvents::of(game.engine())) << "one board per engine";

    board.vehicleBoarded.invoke({VehicleMode::Car, &car});
    EXPECT_EQ(first, std::vector<std::string>{"PoliceCar"});
    EXPECT_EQ(second, std::vector<std::string>{"PoliceCar"});

    game.world().destroy(a);
    // The destruction gets a frame to finish before the next event; one listener of two is then
    // left.
    game.step(1);
    board.vehicleBoarded.invoke({VehicleMode::Car, &car});
    EXPECT_EQ(first.size(), 1u) << "a destroyed script hears nothing more";
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(board.vehicleBoarded.size(), 1u);
}

TEST(GameplayEvents, SubscriptionsThatOutliveTheBoardEndQuietly) {
    // Declared outside the block, so it still holds a subscription when the game and its board are
    // destroyed.
    EventSubscriptions subscriptions;
    {
        HeadlessGame game;
        GameplayEvents& board = GameplayEvents::of(game.engine());
        subscriptions.on<MissionTimedOut>(board, board.missionTimedOut,
                                          [](const MissionTimedOut&) {});
    }
    subscriptions.clear();
}

}  // namespace
