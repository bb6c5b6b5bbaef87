#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packages/ads/ad_answers.h"
#include "packages/ads/ad_network.h"
#include "packages/network/real_time_calls.h"

namespace bl::ads {

// The ad network stand-in. It behaves as the real SDK does for the game: loads answer after a
// latency of real time with an ad or an error (no fill, no network, no unit), full-screen ads
// open, record an impression and a paid event, reward and close; banners load, show and hide
// at their corner. What it shows is a clearly labelled test ad (TestAdScreen, TestBannerRect).
class SimulatedAdNetwork final : public AdNetwork {
  public:
    SimulatedAdNetwork(Engine& engine, std::shared_ptr<AdAnswers> answers);
    ~SimulatedAdNetwork() override;

    void initialize(std::function<void()> onInitialized) override;
    void setRaiseAdEventsOnMainThread(bool onMainThread) override;
    void load(AdFormat format, const std::string& unitId, LoadCallback done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;

    bool initialized() const;
    AdAnswers& answers() { return *answers_; }
    // What the SDK was asked to do, oldest first: "load interstitial <unit>", "show rewarded
    // <unit>", "banner <unit>", ...
    const std::vector<std::string>& requests() const;
    // What one impression of the format pays, in micro-dollars.
    static std::int64_t valueMicros(AdFormat format);

    // Shared with the ads and banners it made (they may outlive a use of the SDK).
    struct State;

  private:
    std::shared_ptr<State> state_;
    std::shared_ptr<AdAnswers> answers_;
};

}  // namespace bl::ads
