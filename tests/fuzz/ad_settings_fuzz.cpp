// ads.json: any document gives settings within their ranges, with a note for each value that
// was not used.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "packages/ads/ad_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bl;
    std::string error;
    net::Json document =
        net::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!error.empty()) return 0;
    std::string problems;
    ads::AdSettings s = ads::AdSettings::fromJson(document, &problems);
    for (int i = 0; i < ads::kAdFormatCount; ++i) {
        double f = s.fillOf(static_cast<ads::AdFormat>(i));
        if (!(f >= 0 && f <= 1)) std::abort();
    }
    if (!(s.loadLatency >= 0 && s.loadLatency <= 60)) std::abort();
    if (!(s.showSeconds >= 0 && s.showSeconds <= 120)) std::abort();
    // What the game writes back reads the same.
    ads::AdSettings again = ads::AdSettings::fromJson(net::Json::parse(s.toJson().pretty()));
    if (!(again.toJson() == s.toJson())) std::abort();
    return 0;
}
