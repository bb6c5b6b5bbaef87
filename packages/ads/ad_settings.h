#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "packages/ads/ad_types.h"
#include "packages/network/json.h"

namespace bl::ads {

// How the ad stand-ins behave, from "ads.json" in the data directory:
//
//   {
//     "fill": {"banner": 1, "mrec": 1, "interstitial": 0.9, "rewarded": 0.9,
//              "rewarded_interstitial": 0.9, "app_open": 0.9},
//     "load_latency": 1.0,
//     "show_seconds": 5,
//     "close_early": false
//   }
struct AdSettings {
    // Share of load requests that fill, 0..1, per format.
    std::array<double, kAdFormatCount> fill{1, 1, 0.9, 0.9, 0.9, 0.9};
    // Real seconds a load takes, 0..60.
    double loadLatency = 1.0;
    // Real seconds a full-screen ad stays up (and a rewarded ad takes to reach its reward),
    // 0..120.
    double showSeconds = 5;
    // The player closes rewarded ads halfway, before the reward.
    bool closeEarly = false;

    double fillOf(AdFormat format) const { return fill[static_cast<int>(format)]; }
    void setFill(double share);

    net::Json toJson() const;
    // Values missing from the document keep their defaults; bad ones are named in `problems`
    // (one per line) and keep their defaults too.
    static AdSettings fromJson(const net::Json& document, std::string* problems = nullptr);
    // Reads the file, or writes one with the defaults when there is none. A broken file is
    // logged and the defaults are used (the file is left for the player to mend).
    static AdSettings loadOrCreate(const std::filesystem::path& file);
};

}  // namespace bl::ads
