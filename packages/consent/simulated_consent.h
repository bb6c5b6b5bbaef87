#pragma once

#include "packages/consent/consent_sdk.h"
#include "packages/network/real_time_calls.h"

namespace bl::consent {

// The consent SDK stand-in. Players in the European Economic Area (as the debug geography
// says) must answer once; the answer is kept in the store under kStoreKey, so later starts ask
// nothing. The form is a labelled test dialog with two choices; headless, it answers "consent"
// by itself after a moment.
class SimulatedConsent final : public ConsentSdk {
  public:
    // The stand-in's own saved value (0 or absent: not asked, 1: consented, 2: declined).
    static constexpr const char* kStoreKey = "consent.choice";
    static constexpr double kHeadlessAnswerSeconds = 1;

    explicit SimulatedConsent(Engine& engine, double latencySeconds = 0.3);

    void update(const RequestParameters& parameters,
                std::function<void(std::optional<FormError>)> onUpdated) override;
    bool isConsentFormAvailable() const override { return formAvailable_; }
    ConsentStatus consentStatus() const override { return status_; }
    void loadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>
                      onLoaded) override;

    // The player's answer on the form (the dialog's buttons and the headless answer).
    void answer(bool consented);

  private:
    Engine& engine_;
    double latency_;
    net::RealTimeCalls calls_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    bool updated_ = false;
};

}  // namespace bl::consent
