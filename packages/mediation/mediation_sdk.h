#pragma once

#include <optional>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/core/signal.h"
#include "engine/ui/rect_transform.h"
#include "packages/ads/ad_types.h"
#include "packages/mediation/mediation_types.h"

namespace bl::mediation {

// The events of one format, for every unit of it. Raised on the main thread.
struct FormatEvents {
    Signal<const std::string&, const AdInfo&> loaded;
    Signal<const std::string&, const ErrorInfo&> loadFailed;
    Signal<const std::string&, const AdInfo&> displayed;
    Signal<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
    Signal<const std::string&, const AdInfo&> clicked;
    Signal<const std::string&, const AdInfo&> hidden;
    Signal<const std::string&, const AdInfo&> revenuePaid;
    // Banners and MRECs only.
    Signal<const std::string&, const AdInfo&> expanded;
    Signal<const std::string&, const AdInfo&> collapsed;
};

// The ad mediation SDK: banners, MRECs, interstitials, rewarded and app-open ads by unit, with
// a ready state per unit and revenue events. Installed as an engine system; game code finds it
// with `engine.system<bl::mediation::MediationSdk>()`. It serves the ad formats Banner,
// MediumRectangle, Interstitial, Rewarded and AppOpen.
class MediationSdk : public EngineSystem {
  public:
    Signal<> initialized;
    FormatEvents banner, mrec, interstitial, rewarded, appOpen;
    Signal<const std::string&, const Reward&, const AdInfo&> receivedReward;

    // The events of a format (the rewarded interstitial, which the SDK does not serve, gets
    // the rewarded ones).
    FormatEvents& events(ads::AdFormat format);

    // Starts the SDK without a unit list; `initialized` follows.
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual bool hasUserConsent() const = 0;
    // The SDK's own consent dialog.
    virtual void showConsentDialog() = 0;

    // Full-screen units: load, ask whether one is ready, show it.
    virtual void load(ads::AdFormat format, const std::string& unitId) = 0;
    virtual bool isReady(ads::AdFormat format, const std::string& unitId) const = 0;
    virtual void show(ads::AdFormat format, const std::string& unitId,
                      const std::string& placement) = 0;

    // Banner and MREC units: created hidden, they load (and reload) on their own.
    virtual void createBanner(ads::AdFormat format, const std::string& unitId,
                              BannerPosition position) = 0;
    virtual void setBannerPlacement(ads::AdFormat format, const std::string& unitId,
                                    const std::string& placement) = 0;
    virtual void showBanner(ads::AdFormat format, const std::string& unitId) = 0;
    virtual void hideBanner(ads::AdFormat format, const std::string& unitId) = 0;
    // Where a banner or MREC unit covers the screen, in pixels, while it is on the screen
    // (loaded and shown); nothing when it is not.
    virtual std::optional<Rect> bannerFrame(ads::AdFormat format,
                                            const std::string& unitId) const = 0;
};

// "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN".
const char* formatLabel(ads::AdFormat format);

}  // namespace bl::mediation
