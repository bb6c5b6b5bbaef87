/*
 * On start this hands the attribution SDK its key, a fixed configuration and two callbacks that
 * only log what the service answers. If the SDK is not installed in the engine, it warns and does
 * nothing more.
 */
#include "game/services/attribution_startup.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "packages/attribution/attribution_sdk.h"

namespace game {

void AttributionStartup::awake() {
    gameObject().world().dontDestroyOnLoad(gameObject());
}

void AttributionStartup::start() {
    auto* sdk = engine().system<bl::attribution::AttributionSdk>();
    if (!sdk) {
        bl::logWarning("attribution: the service is not installed");
        return;
    }
    bl::attribution::Config config;
    config.debugMode = false;
    config.sdkLogging = true;
    config.limitDataSharing = false;
    config.childDirected = false;
    config.regionalPrivacy = false;
    config.waitIntervalSeconds = 0;
    config.socialAppId = "";
    config.onInitialized = [](int code) { bl::logInfo("initialization Success: ", code); };
    config.onAttribution = [](int code, const std::string& data) {
        if (code == 0) {
            bl::logInfo("attSuccessCallback =", data);
        } else {
            bl::logInfo("errorCode = ", code);
        }
    };
    bl::attribution::RemoteConfigBlock remoteConfig;
    remoteConfig.enabled = true;

    sdk->preInit(AppKey);
    // Both configs are moved, callbacks included, so neither may be read after this call. AppKey
    // is read only in start and must be set before that.
    sdk->init(AppKey, std::move(config), std::move(remoteConfig));
}

}  // namespace game
