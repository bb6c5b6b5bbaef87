#pragma once

#include <cstdint>
#include <string>

namespace bl::ads {

// The formats the ad network serves (the mediation SDK serves all but the rewarded
// interstitial).
enum class AdFormat {
    Banner,
    MediumRectangle,
    Interstitial,
    Rewarded,
    RewardedInterstitial,
    AppOpen
};
inline constexpr int kAdFormatCount = 6;

// "banner", "mrec", "interstitial", "rewarded", "rewarded_interstitial", "app_open": the names
// used in the settings file and the logs.
const char* adFormatName(AdFormat format);
// True for the formats that cover the screen.
bool isFullScreen(AdFormat format);

// Where a banner sits on the screen.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// A banner's size in density-independent pixels; a full-width banner spans the screen.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static AdSize banner() { return {320, 50, false}; }
    static AdSize mediumRectangle() { return {300, 250, false}; }
    static AdSize fullWidthBanner() { return {0, 50, true}; }
    bool operator==(const AdSize&) const = default;
};

// Why a load or a show failed. The codes are the network's.
struct AdError {
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
    static constexpr int kAlreadyShown = 4;

    int code = kInternalError;
    std::string message;
};

// What an impression earned.
struct AdValue {
    enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    std::int64_t valueMicros = 0;  // in millionths of `currencyCode`
    std::string currencyCode = "USD";
    Precision precision = Precision::Unknown;
};

// What a rewarded ad grants once watched to its reward point.
struct Reward {
    std::string type = "Reward";
    double amount = 1;
};

// The ad network's published test units: they always serve test ads.
namespace TestUnits {
inline constexpr const char* banner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* interstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* rewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* rewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
inline constexpr const char* appOpen = "ca-app-pub-3940256099942544/9257395921";
}  // namespace TestUnits

}  // namespace bl::ads
