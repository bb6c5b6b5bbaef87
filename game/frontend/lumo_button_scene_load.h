#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// The privacy step on the way into the game: until the player has accepted the privacy policy
// once ("PrivacyPolice" 1) its panel asks; afterwards the step hands straight over to the scene
// loader and its loading screen.
class Lumo_ButtonSceneLoad : public bl::Component {
  public:
    bool byName = true;
    std::string sceneName;
    int sceneID = 0;
    bl::Ref<bl::GameObject> Pp;  // the privacy panel

    void Accept();
    void TC(const std::string& Link);
    void LoadScene();

    void start() override;
};

}  // namespace game
