#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "packages/ads/ad_answers.h"
#include "packages/ads/test_banner_rect.h"
#include "packages/mediation/mediation_sdk.h"
#include "packages/network/real_time_calls.h"

namespace bl::mediation {

// The mediation SDK stand-in: units load after a latency of real time and stay ready until
// shown; a shown ad is a labelled test ad (its network drawn from the SDK's usual mix) that
// pays, rewards and hides; banners and MRECs load hidden, retry on their own after a failure
// and show at their position as labelled rectangles.
class SimulatedMediation final : public MediationSdk {
  public:
    // Seconds before a failed banner or MREC asks again.
    static constexpr double kBannerRetrySeconds = 30;

    SimulatedMediation(Engine& engine, std::shared_ptr<ads::AdAnswers> answers);

    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    bool hasUserConsent() const override { return consent_; }
    void showConsentDialog() override;

    void load(ads::AdFormat format, const std::string& unitId) override;
    bool isReady(ads::AdFormat format, const std::string& unitId) const override;
    void show(ads::AdFormat format, const std::string& unitId,
              const std::string& placement) override;

    void createBanner(ads::AdFormat format, const std::string& unitId,
                      BannerPosition position) override;
    void setBannerPlacement(ads::AdFormat format, const std::string& unitId,
                            const std::string& placement) override;
    void showBanner(ads::AdFormat format, const std::string& unitId) override;
    void hideBanner(ads::AdFormat format, const std::string& unitId) override;
    std::optional<Rect> bannerFrame(ads::AdFormat format, const std::string& unitId) const override;
    bool bannerOnScreen(ads::AdFormat format, const std::string& unitId) const;

    ads::AdAnswers& answers() { return *answers_; }
    // What the SDK was asked to do, oldest first: "load rewarded <unit>", "show INTER <unit>".
    const std::vector<std::string>& requests() const { return requests_; }

  private:
    using Key = std::pair<ads::AdFormat, std::string>;
    struct Banner {
        BannerPosition position = BannerPosition::TopCenter;
        std::string placement;
        bool loaded = false;
        bool shown = false;
        bool paidForThisLoad = false;
        AdInfo info;
        std::unique_ptr<ads::TestBannerRect> rect;
    };

    std::optional<ErrorInfo> loadError(ads::AdFormat format, const std::string& unitId);
    AdInfo makeInfo(ads::AdFormat format, const std::string& unitId);
    void loadBanner(const Key& key);
    void refreshBanner(Banner& banner);

    Engine& engine_;
    std::shared_ptr<ads::AdAnswers> answers_;
    net::RealTimeCalls calls_;
    bool initialized_ = false;
    bool consent_ = false;
    std::map<Key, AdInfo> ready_;
    std::map<Key, bool> loading_;
    std::map<Key, Banner> banners_;
    std::vector<std::string> requests_;
};

}  // namespace bl::mediation
