#pragma once

namespace bl {
class World;
}

namespace content {

// The privacy step after the splash screen: the privacy-policy panel until it has been
// accepted once, then the scene loader's loading screen into the main menu.
void buildPrivacy(bl::World& world);

// The privacy step's build index, after the five scenes of the game's own order.
inline constexpr int kPrivacyBuildIndex = 5;
inline constexpr const char* kPrivacySceneName = "Privacy";

}  // namespace content
