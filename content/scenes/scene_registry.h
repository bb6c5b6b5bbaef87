#pragma once

namespace bl {
class SceneManager;
}

namespace content {

// Registers every scene of the game by name and build index.
void registerScenes(bl::SceneManager& scenes);

}  // namespace content
