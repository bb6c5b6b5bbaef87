#pragma once

#include <memory>
#include <optional>

#include "packages/consent/consent_sdk.h"

namespace game {

class AdsManager;
class SignalSubscriptions;

// The facade's start-up: the player's consent (the form comes back for as long as consent
// stays required), the ad network's initialisation, the preloads, and the mediation SDK, whose
// units are set up once it reports itself initialised. Consent errors are logged and ads are
// requested regardless.
class AdStartup {
  public:
    AdStartup(AdsManager& ads, SignalSubscriptions& subscriptions)
        : ads_(ads), subscriptions_(subscriptions) {}

    void run();
    void consentInfoUpdated(std::optional<bl::consent::FormError> error);
    void loadForm();
    void formLoaded(std::shared_ptr<bl::consent::ConsentForm> form,
                    std::optional<bl::consent::FormError> error);
    void formShown(std::optional<bl::consent::FormError> error);
    void startMediation();

  private:
    // The ad network's published test units for every ad-network unit of the facade.
    void useTestUnits();
    void askConsent();
    void startNetworkAndPreload();

    AdsManager& ads_;
    SignalSubscriptions& subscriptions_;
};

}  // namespace game
