#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "packages/ads/ad_network.h"
#include "packages/consent/consent_sdk.h"
#include "packages/mediation/mediation_sdk.h"

namespace game {

// The ad SDKs as the engine holds them; each may be absent (a test without it, a platform
// without it) and every step that needs one is then skipped.
namespace ad_sdks {

inline bl::ads::AdNetwork* network(const bl::Component& c) {
    return c.engine().system<bl::ads::AdNetwork>();
}
inline bl::mediation::MediationSdk* mediation(const bl::Component& c) {
    return c.engine().system<bl::mediation::MediationSdk>();
}
inline bl::consent::ConsentSdk* consent(const bl::Component& c) {
    return c.engine().system<bl::consent::ConsentSdk>();
}
inline bool mediationReady(const bl::Component& c, bl::ads::AdFormat format,
                           const std::string& unit) {
    auto* sdk = mediation(c);
    return sdk && sdk->isReady(format, unit);
}

}  // namespace ad_sdks

}  // namespace game
