#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace bl::consent {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct DebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugSettings debugSettings;
};

struct FormError {
    static constexpr int kInternal = 1;
    static constexpr int kNetwork = 2;
    static constexpr int kInvalidOperation = 3;

    int code = kInternal;
    std::string message;
    // "FormError(code 2)": how the error prints itself.
    std::string toString() const { return "FormError(code " + std::to_string(code) + ")"; }
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// A loaded consent form.
class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    // Shows the form; `onDismissed` runs when the player has answered (or the form failed).
    virtual void show(std::function<void(std::optional<FormError>)> onDismissed) = 0;
};

// The consent SDK: what this player must be asked about privacy, and the form that asks.
// Installed as an engine system. Every answer arrives later, on the main thread.
class ConsentSdk : public EngineSystem {
  public:
    virtual void update(const RequestParameters& parameters,
                        std::function<void(std::optional<FormError>)> onUpdated) = 0;
    virtual bool isConsentFormAvailable() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual void loadForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) = 0;
};

}  // namespace bl::consent
