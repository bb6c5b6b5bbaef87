#pragma once

namespace bl {
class Collider;
}

namespace game {

// The player's car's body entered a volume: its own chassis, not a sensing volume riding on it.
bool playerCarEntered(const bl::Collider& other);

}  // namespace game
