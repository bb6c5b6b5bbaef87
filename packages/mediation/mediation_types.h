#pragma once

#include <string>

namespace bl::mediation {

// One ad the mediation SDK loaded or showed, and what it paid.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // as the SDK names it: "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string networkName;  // the network that served it ("AppLovin", "Google AdMob", ...)
    std::string networkPlacement;
    std::string placement;
    double revenue = 0;  // US dollars for this impression
    std::string revenuePrecision = "exact";
};

// Why a load or a display failed. The codes are the SDK's.
struct ErrorInfo {
    static constexpr int kNoFill = 204;
    static constexpr int kNoNetwork = -1009;
    static constexpr int kInvalidAdUnit = -5603;
    static constexpr int kNotInitialized = -5201;
    static constexpr int kNotReady = -4205;

    int code = 0;
    std::string message;
};

struct Reward {
    std::string label = "coins";
    int amount = 1;
};

// Where the SDK's banners and MRECs sit.
enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

}  // namespace bl::mediation
