#pragma once

#include <string>

namespace game {

// The scenes of the game, by build index.
enum class Scenes {
    Splash = 0,
    MainMenu = 1,
    PlayerSelection = 2,
    LevelSelection = 3,
    Gameplay = 4
};

// The scene's registered name ("Splash", "MainMenu", ...).
inline std::string sceneName(Scenes s) {
    switch (s) {
        case Scenes::Splash:
            return "Splash";
        case Scenes::MainMenu:
            return "MainMenu";
        case Scenes::PlayerSelection:
            return "PlayerSelection";
        case Scenes::LevelSelection:
            return "LevelSelection";
        case Scenes::Gameplay:
            return "Gameplay";
    }
    return "Splash";
}

}  // namespace game
