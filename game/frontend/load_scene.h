#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/routine/async_operation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class AdsManager;

// The loading overlay of every in-game scene change. The caller writes the target's name into
// `SceneName` and shows the overlay's object; the overlay then loads that scene in the
// background, fills its bar over at least `waitTime` seconds of game time, asks for the
// advertisements around the load and lets the new scene in once both the load and the bar are
// done. A name no scene has is refused with a log line and the overlay hides itself again.
class LoadScene : public bl::Component {
  public:
    static std::string SceneName;

    bl::Ref<bl::Image> FillImage;    // may be absent
    bl::Ref<bl::Text> ProgressText;  // may be absent
    float waitTime = 3;
    float elapsedTime = 0;
    bool Onetime = false;
    bool MainMenu = false;  // the main menu's overlay (it asks for the mid-way interstitial)
    bl::Ref<AdsManager> handler;

    // The bar's fraction at `elapsed` seconds, and its label ("37%").
    static float Fraction(float elapsed, float waitTime);
    static std::string Label(float fraction);

    void start() override;

    // The running load (null before start or after a refusal).
    const std::shared_ptr<bl::AsyncOperation>& operation() const { return operation_; }

  private:
    bl::Routine Loading();
    std::shared_ptr<bl::AsyncOperation> operation_;
};

}  // namespace game
