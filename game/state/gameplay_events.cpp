/*
 * Finds the engine's event board, creating it on first request so callers need not register it.
 */
#include "game/state/gameplay_events.h"

#include "engine/core/engine.h"

namespace game {

GameplayEvents& GameplayEvents::of(bl::Engine& engine) {
    if (GameplayEvents* events = engine.system<GameplayEvents>()) return *events;
    return engine.addSystem(std::make_unique<GameplayEvents>());
}

}  // namespace game
