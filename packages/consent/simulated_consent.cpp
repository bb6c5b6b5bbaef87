/*
 * Simulates the consent SDK with delayed calls, one stored choice and a test dialog. An update
 * works out from the debug geography and the store whether a form exists and what the status is.
 * loadForm then hands out a form, and showing it leads to answer(), which stores the choice and
 * moves the status to Obtained. A successful update must come before loadForm delivers, or the
 * load ends in an error instead of a form.
 */
#include "packages/consent/simulated_consent.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/store/key_value_store.h"
#include "packages/ads/overlay_widgets.h"
#include "packages/network/network.h"

namespace bl::consent {

namespace {

using Dismissed = std::function<void(std::optional<FormError>)>;

class SimulatedConsentForm final : public ConsentForm {
  public:
    SimulatedConsentForm(SimulatedConsent& sdk, Engine& engine, net::RealTimeCalls& calls)
        : sdk_(sdk), engine_(engine), calls_(calls) {}

    void show(Dismissed onDismissed) override {
        logInfo("consent: showing the test consent form");
        // The callbacks capture the SDK rather than this form, so the form may be released while
        // its dialog is still open.
        SimulatedConsent* sdk = &sdk_;
        if (engine_.application().headless()) {
            calls_.after(SimulatedConsent::kHeadlessAnswerSeconds, [sdk, onDismissed] {
                sdk->answer(true);
                if (onDismissed) onDismissed(std::nullopt);
            });
            return;
        }
        namespace o = ads::overlay;
        GameObject& root = o::canvas(engine_.world(), "ConsentCanvas", o::kDialogOrder);
        o::backdrop(root, "ConsentBackdrop", {0, 0, 0, 0.6f});
        GameObject& panel =
            o::box(root, "ConsentForm", {0.5f, 0.5f}, {0, 0}, {760, 380}, o::kBannerFill);
        o::text(panel, "ConsentTitle", "Privacy choices (TEST FORM)", {0.5f, 0}, {0, 24}, {700, 50},
                36, o::kInk)
            .bold = true;
        o::text(panel, "ConsentText",
                "This build shows test ads only. May the ad partners use data from this device "
                "to show you ads that suit you?",
                {0.5f, 0}, {0, 100}, {680, 120}, 26, o::kInk);
        Ref<GameObject> dialog(&root);
        // The dialog check makes a press after it is gone do nothing. The answer is stored before
        // onDismissed runs, so the callback already reads Obtained.
        auto choose = [sdk, dialog, onDismissed](bool consented) {
            if (!dialog) return;
            dialog->world().destroy(*dialog);
            sdk->answer(consented);
            if (onDismissed) onDismissed(std::nullopt);
        };
        o::button(panel, "ConsentAgree", "Consent", {0.5f, 1}, {-150, -40}, {260, 70})
            .button.onClick.add([choose] { choose(true); });
        o::button(panel, "ConsentDecline", "Do not consent", {0.5f, 1}, {150, -40}, {260, 70})
            .button.onClick.add([choose] { choose(false); });
    }

  private:
    // All three are borrowed: the SDK, the engine and the call queue must outlive the form.
    SimulatedConsent& sdk_;
    Engine& engine_;
    net::RealTimeCalls& calls_;
};

}  // namespace

SimulatedConsent::SimulatedConsent(Engine& engine, double latencySeconds)
    : engine_(engine), latency_(latencySeconds), calls_(engine) {}

void SimulatedConsent::update(const RequestParameters& parameters, Dismissed onUpdated) {
    bool eea = parameters.debugSettings.debugGeography == DebugGeography::EEA;
    calls_.after(latency_, [this, eea, onUpdated] {
        auto* network = engine_.system<net::Network>();
        // Reachability is read when the delay ends, and having no Network system counts as
        // reachable. A failure leaves the results of an earlier update untouched.
        if (network && !network->reachable()) {
            if (onUpdated) onUpdated(FormError{FormError::kNetwork, "Network unavailable."});
            return;
        }
        updated_ = true;
        // Follows the geography alone, so a player who has already answered can still load the
        // form and choose again.
        formAvailable_ = eea;
        int choice = engine_.store().getInt(kStoreKey, 0);
        // A stored 2 (declined) gives Obtained just as 1 does: the status tells that an answer
        // exists, not which one.
        status_ = !eea ? ConsentStatus::NotRequired
                       : (choice != 0 ? ConsentStatus::Obtained : ConsentStatus::Required);
        logInfo("consent: ", eea ? "the player is in the EEA" : "no consent is needed here",
                status_ == ConsentStatus::Obtained ? "; the player has answered before" : "");
        if (onUpdated) onUpdated(std::nullopt);
    });
}

void SimulatedConsent::loadForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) {
    calls_.after(latency_, [this, onLoaded] {
        if (!onLoaded) return;
        // Checked after the delay, so an update that finishes in the meantime still counts.
        if (!updated_ || !formAvailable_) {
            onLoaded(nullptr, FormError{FormError::kInvalidOperation, "No form is available."});
            return;
        }
        onLoaded(std::make_shared<SimulatedConsentForm>(*this, engine_, calls_), std::nullopt);
    });
}

void SimulatedConsent::answer(bool consented) {
    // Declining is stored as 2 because 0 reads as unanswered and would make the next update ask
    // again.
    engine_.store().setInt(kStoreKey, consented ? 1 : 2);
    status_ = ConsentStatus::Obtained;
    logInfo("consent: the player ", consented ? "consented" : "declined");
}

}  // namespace bl::consent
