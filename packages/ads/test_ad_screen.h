#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "packages/ads/ad_types.h"

namespace bl::ads {

// A shown full-screen test ad: a screen-filling overlay labelled "TEST AD" with its format,
// source and unit, a countdown in real time and a close button (Escape or Enter work it too;
// while it is up it takes those two keys from the screens underneath).
// A rewarded ad earns its reward when the countdown ends; closing it before then forfeits the
// reward. Headless, the ad closes by itself when its time is up.
class TestAdScreen : public Component {
  public:
    struct Setup {
        std::string source;  // "ad network", "mediation"
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        double seconds = 5;          // real time until the reward and the close button
        bool closeEarly = false;     // the player closes a rewarded ad halfway
        bool closesByItself = true;  // closes when the time is up (headless)
        std::function<void()> onReward;
        std::function<void()> onClose;
    };

    // Opens the overlay on a canvas of its own above everything else.
    static TestAdScreen& open(World& world, Setup setup);

    // Closes it as the player would; before the reward point a rewarded ad gives nothing.
    void close();
    bool rewarded() const;
    bool rewardEarned() const { return earned_; }
    // The player may close it now: a rewarded ad always (forfeiting the reward before its
    // point), any other once its countdown has ended.
    bool canClose() const;
    double remainingSeconds() const;

    void update() override;

  private:
    void refresh();

    Setup setup_;
    double elapsed_ = 0;
    bool earned_ = false;
    bool closed_ = false;
    Ref<Text> countdown_;
    Ref<Text> closeLabel_;
    Ref<GameObject> closeButton_;
};

}  // namespace bl::ads
