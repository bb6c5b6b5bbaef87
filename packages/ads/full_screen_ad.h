#pragma once

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "packages/ads/ad_types.h"

namespace bl::ads {

// A loaded interstitial, rewarded, rewarded-interstitial or app-open ad. It shows once; after
// it closes it is spent. Every event is raised on the main thread.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    Signal<> opened;
    Signal<> closed;
    Signal<const AdError&> failedToShow;
    Signal<> impression;
    Signal<> clicked;
    Signal<const AdValue&> paid;

    // Covers the screen with the ad. Rewarded formats call `onEarned` once the player has
    // watched to the reward point (never when the ad is closed before it).
    virtual void show(std::function<void(const Reward&)> onEarned = {}) = 0;
    // Not shown yet and not destroyed.
    virtual bool canShow() const = 0;
    // Releases the ad; a destroyed ad never shows.
    virtual void destroy() = 0;

  protected:
    FullScreenAd(AdFormat format, std::string unitId)
        : format_(format), unitId_(std::move(unitId)) {}

  private:
    AdFormat format_;
    std::string unitId_;
};

}  // namespace bl::ads
