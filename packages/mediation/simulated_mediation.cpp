/*
 * Plays a mediation SDK with test ads and raises the events a game listens for. A full-screen unit
 * goes from load() through a delayed answer into ready_, and show() takes it out again and opens a
 * test screen whose callbacks raise the reward and hidden events. A banner goes from
 * createBanner() through loadBanner() and stays in banners_, on screen while it is both loaded and
 * shown. Both paths take their failures from loadError() and their ad details from makeInfo().
 * State is kept per pair of format and unit, and the delays run through calls_.
 */
#include "packages/mediation/simulated_mediation.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "packages/ads/simulated_ad_network.h"
#include "packages/ads/test_ad_screen.h"
#include "packages/network/network.h"

namespace bl::mediation {

namespace {

using ads::AdFormat;

// The networks the SDK mediates, as it names them.
constexpr const char* kNetworks[] = {"AppLovin", "Google AdMob", "Unity Ads", "Mintegral",
                                     "Liftoff Monetize"};

// The anchor is a fraction of the screen, x from 0 at the left to 1 at the right and y from 0 at
// the top to 1 at the bottom, so BottomCenter gives {0.5, 1}.
Vector2 anchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return {0, 0};
        case BannerPosition::TopCenter:
            return {0.5f, 0};
        case BannerPosition::TopRight:
            return {1, 0};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::CenterLeft:
            return {0, 0.5f};
        case BannerPosition::CenterRight:
            return {1, 0.5f};
        case BannerPosition::BottomLeft:
            return {0, 1};
        case BannerPosition::BottomCenter:
            return {0.5f, 1};
        case BannerPosition::BottomRight:
            return {1, 1};
    }
    // Reached only by a value outside the enumerators; it falls back to the top centre, the
    // default position of a Banner.
    return {0.5f, 0};
}

}  // namespace

// A null `answers` is replaced by a default set, so the rest of the class can use answers_ without
// checking it.
SimulatedMediation::SimulatedMediation(Engine& engine, std::shared_ptr<ads::AdAnswers> answers)
    : engine_(engine),
      answers_(answers ? std::move(answers) : std::make_shared<ads::AdAnswers>()),
      calls_(engine) {}

void SimulatedMediation::initialize() {
    requests_.push_back("initialize");
    // Half the load latency, so a load asked for right after this finds the SDK ready when its own
    // answer comes: with a latency of 1 s, initialisation lands at 0.5 s and the load is judged at
    // 1 s.
    calls_.after(answers_->settings.loadLatency * 0.5, [this] {
        // Repeated calls each queue an answer; only the first one to arrive raises the event.
        if (initialized_) return;
        initialized_ = true;
        logInfo("mediation: initialised (test ads only)");
        initialized.invoke();
    });
}

void SimulatedMediation::showConsentDialog() {
    requests_.push_back("consent dialog");
    // The stand-in's dialog takes the player's agreement at once.
    consent_ = true;
    logInfo("mediation: consent dialog shown; the player agreed");
}

// Gives the reason a load fails, or nullopt when it fills. It is called when the latency has
// passed, so initialisation and the network are judged at answer time and not at the time of the
// request.
std::optional<ErrorInfo> SimulatedMediation::loadError(AdFormat format, const std::string& unitId) {
    if (!initialized_) return ErrorInfo{ErrorInfo::kNotInitialized, "The SDK is not initialised."};
    if (unitId.empty()) return ErrorInfo{ErrorInfo::kInvalidAdUnit, "Invalid ad unit identifier."};
    auto* network = engine_.system<net::Network>();
    if (network && !network->reachable()) return ErrorInfo{ErrorInfo::kNoNetwork, "No network."};
    // Asked last, so a load that already failed for another reason does not ask the answers for a
    // fill.
    if (!answers_->nextLoadFills(format)) return ErrorInfo{ErrorInfo::kNoFill, "No Fill"};
    return std::nullopt;
}

AdInfo SimulatedMediation::makeInfo(AdFormat format, const std::string& unitId) {
    AdInfo info;
    info.adUnitIdentifier = unitId;
    info.adFormat = formatLabel(format);
    info.networkName =
        kNetworks[answers_->random().range(0, static_cast<int>(std::size(kNetworks)))];
    info.networkPlacement = "test";
    // The network's value is in millionths of a dollar: 2500 becomes 0.0025.
    info.revenue = static_cast<double>(ads::SimulatedAdNetwork::valueMicros(format)) / 1e6;
    return info;
}

void SimulatedMediation::load(AdFormat format, const std::string& unitId) {
    // Recorded before the duplicate check, so requests() also lists loads that started nothing.
    requests_.push_back(std::string("load ") + ads::adFormatName(format) + " " + unitId);
    Key key{format, unitId};
    if (ready_.count(key) || loading_[key]) return;  // one ad per unit at a time
    loading_[key] = true;
    calls_.after(answers_->settings.loadLatency, [this, key] {
        // Cleared before any event goes out, so a listener that calls load() again from loadFailed
        // is not turned away as a duplicate.
        loading_[key] = false;
        FormatEvents& e = events(key.first);
        if (auto error = loadError(key.first, key.second)) {
            logInfo("mediation: ", ads::adFormatName(key.first), " did not load: ", error->message);
            e.loadFailed.invoke(key.second, *error);
            return;
        }
        AdInfo info = makeInfo(key.first, key.second);
        // Stored before the event, so a listener may call isReady() or show() straight from
        // loaded.
        ready_[key] = info;
        logInfo("mediation: ", ads::adFormatName(key.first), " loaded (", info.networkName, ")");
        e.loaded.invoke(key.second, info);
    });
}

bool SimulatedMediation::isReady(AdFormat format, const std::string& unitId) const {
    return ready_.count({format, unitId}) > 0;
}

void SimulatedMediation::show(AdFormat format, const std::string& unitId,
                              const std::string& placement) {
    requests_.push_back(std::string("show ") + formatLabel(format) + " " + unitId);
    FormatEvents& e = events(format);
    auto it = ready_.find({format, unitId});
    if (it == ready_.end()) {
        // No ad exists to describe, so the info carries just the unit and format, with no network
        // and zero revenue.
        AdInfo none;
        none.adUnitIdentifier = unitId;
        none.adFormat = formatLabel(format);
        e.displayFailed.invoke(unitId, {ErrorInfo::kNotReady, "The ad is not ready."}, none);
        return;
    }
    // Copied because the erase below ends the life of the stored entry. Erasing before the events
    // uses the ad up at once: a second show() fails as not ready, and a listener may already load
    // the next ad from displayed.
    AdInfo info = it->second;
    info.placement = placement;
    ready_.erase(it);
    bool rewardedAd = format == AdFormat::Rewarded;
    // The answers are asked about an early close only for a rewarded ad, so showing another format
    // leaves them untouched.
    bool early = rewardedAd && answers_->nextShowClosesEarly();
    logInfo("mediation: showing the ", ads::adFormatName(format), " test ad from ",
            info.networkName, early ? " (the player will close it early)" : "");
    // Both events go out before the test screen is opened, so the revenue is reported even when
    // the player closes the ad early.
    e.displayed.invoke(unitId, info);
    e.revenuePaid.invoke(unitId, info);

    ads::TestAdScreen::Setup setup;
    setup.source = "mediation, " + info.networkName;
    setup.format = format;
    setup.unitId = unitId;
    setup.seconds = answers_->settings.showSeconds;
    setup.closeEarly = early;
    // Without a display nobody can press the close button, so the screen has to end on its own.
    setup.closesByItself = engine_.application().headless();
    if (rewardedAd) {
        // Only a rewarded ad gets this callback. The reward is the default one, 1 "coins".
        setup.onReward = [this, unitId, info] {
            logInfo("mediation: the player earned the reward");
            receivedReward.invoke(unitId, Reward{}, info);
        };
    }
    setup.onClose = [this, format, unitId, info] {
        logInfo("mediation: the ", ads::adFormatName(format), " test ad closed");
        events(format).hidden.invoke(unitId, info);
    };
    ads::TestAdScreen::open(engine_.world(), std::move(setup));
}

void SimulatedMediation::createBanner(AdFormat format, const std::string& unitId,
                                      BannerPosition position) {
    requests_.push_back(std::string("create ") + ads::adFormatName(format) + " " + unitId);
    Key key{format, unitId};
    // Creating the same unit again reuses its entry: the position and rectangle are replaced,
    // while the placement and the shown flag stay.
    Banner& b = banners_[key];
    b.position = position;
    ads::AdSize size = format == AdFormat::MediumRectangle ? ads::AdSize::mediumRectangle()
                                                           : ads::AdSize::banner();
    std::string caption = std::string(format == AdFormat::MediumRectangle ? "mrec" : "banner") +
                          " \xC2\xB7 mediation";
    b.rect = std::make_unique<ads::TestBannerRect>(caption, size);
    loadBanner(key);
}

void SimulatedMediation::loadBanner(const Key& key) {
    calls_.after(answers_->settings.loadLatency, [this, key] {
        // Looked up afresh after the wait instead of holding on to a Banner, so an entry that is
        // gone simply ends the chain.
        auto it = banners_.find(key);
        if (it == banners_.end()) return;
        Banner& b = it->second;
        FormatEvents& e = events(key.first);
        if (auto error = loadError(key.first, key.second)) {
            // A failed load takes the banner off screen but leaves `shown` alone, so it comes back
            // by itself once a retry fills.
            b.loaded = false;
            refreshBanner(b);
            e.loadFailed.invoke(key.second, *error);
            // The pause is added to the latency: with a latency of 1 s, a failure at 1 s asks
            // again at 31 s and is answered at 32 s. A successful load schedules nothing further.
            calls_.after(kBannerRetrySeconds, [this, key] { loadBanner(key); });
            return;
        }
        b.loaded = true;
        b.paidForThisLoad = false;
        b.info = makeInfo(key.first, key.second);
        b.info.placement = b.placement;
        e.loaded.invoke(key.second, b.info);
        refreshBanner(b);
        // A loaded listener may have called showBanner(), which pays and sets the flag; testing it
        // again here keeps one load from paying twice.
        if (b.shown && !b.paidForThisLoad) {
            b.paidForThisLoad = true;
            e.revenuePaid.invoke(key.second, b.info);
        }
    });
}

// Brings the rectangle in line with the two flags. Code that changes `loaded` or `shown` must call
// this afterwards, or the screen keeps the old state.
void SimulatedMediation::refreshBanner(Banner& b) {
    if (!b.rect) return;
    if (b.loaded && b.shown) {
        b.rect->place(engine_.world(), anchorOf(b.position));
    } else {
        b.rect->remove();
    }
}

void SimulatedMediation::setBannerPlacement(AdFormat format, const std::string& unitId,
                                            const std::string& placement) {
    auto it = banners_.find({format, unitId});
    // Ignored for a unit that was not created yet. The name is copied into the ad info when a load
    // succeeds, so a change made later does not alter the info of the ad already loaded.
    if (it != banners_.end()) it->second.placement = placement;
}

void SimulatedMediation::showBanner(AdFormat format, const std::string& unitId) {
    auto it = banners_.find({format, unitId});
    if (it == banners_.end()) {
        logWarning("mediation: no ", ads::adFormatName(format), " was created for ", unitId);
        return;
    }
    Banner& b = it->second;
    b.shown = true;
    refreshBanner(b);
    // Pays on the first showing of a loaded ad; hiding and showing it again pays nothing more.
    // Shown before it has loaded, the banner pays from loadBanner() instead.
    if (b.loaded && !b.paidForThisLoad) {
        b.paidForThisLoad = true;
        events(format).revenuePaid.invoke(unitId, b.info);
    }
}

void SimulatedMediation::hideBanner(AdFormat format, const std::string& unitId) {
    auto it = banners_.find({format, unitId});
    if (it == banners_.end()) return;
    it->second.shown = false;
    refreshBanner(it->second);
}

std::optional<Rect> SimulatedMediation::bannerFrame(AdFormat format,
                                                    const std::string& unitId) const {
    auto it = banners_.find({format, unitId});
    if (it == banners_.end() || !bannerOnScreen(format, unitId) || !it->second.rect)
        return std::nullopt;
    return it->second.rect->frame();
}

bool SimulatedMediation::bannerOnScreen(AdFormat format, const std::string& unitId) const {
    auto it = banners_.find({format, unitId});
    return it != banners_.end() && it->second.loaded && it->second.shown;
}

}  // namespace bl::mediation
