// The remote configuration document: any text is one object of switches or refused, and every
// value reads as a switch or is refused with the error the facade catches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "packages/analytics/document_remote_config.h"
#include "packages/analytics/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bl;
    std::string error;
    net::Json document =
        net::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!error.empty() || !document.isObject()) return 0;
    for (const auto& [key, value] : document.members()) {
        try {
            analytics::DocumentRemoteConfig::toBoolean(key, value);
        } catch (const analytics::RemoteConfigError& e) {
            if (std::string(e.what()).empty()) std::abort();
        }
    }
    return 0;
}
