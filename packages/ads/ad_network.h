#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/banner_view.h"
#include "packages/ads/full_screen_ad.h"

namespace bl::ads {

// A load's answer: the ad, or none with an error whose code is non-zero.
using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError& error)>;

// The mobile ad network SDK. Installed as an engine system; game code finds it with
// `engine.system<bl::ads::AdNetwork>()`. Loads answer later, on the main thread.
class AdNetwork : public EngineSystem {
  public:
    virtual void initialize(std::function<void()> onInitialized) = 0;
    // Raise ad events on the engine's main thread rather than the SDK's own.
    virtual void setRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // Sends a fresh request for a full-screen unit.
    virtual void load(AdFormat format, const std::string& unitId, LoadCallback done) = 0;
    // A banner view for the unit; it loads when asked (BannerView::loadAd).
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
};

}  // namespace bl::ads
