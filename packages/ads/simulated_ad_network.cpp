/*
 * Answers ad requests after a delay and plays out the life of the ads it hands over. Initialising,
 * loading and banner loading each note the request in a shared State and schedule a delayed call;
 * when a load's call runs, loadError chooses between an error and a fill. Ads and banners hold the
 * State by shared pointer, so they still work once the network object is gone. Full-screen ads
 * pass the display to TestAdScreen, banners to TestBannerRect, and both turn what happens there
 * into their own signals.
 */
#include "packages/ads/simulated_ad_network.h"

#include <optional>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "packages/ads/overlay_widgets.h"
#include "packages/ads/test_ad_screen.h"
#include "packages/ads/test_banner_rect.h"
#include "packages/network/network.h"

namespace bl::ads {

// Holds the engine by reference, so the engine must outlive every ad, banner and pending call that
// shares this State.
struct SimulatedAdNetwork::State {
    explicit State(Engine& e) : engine(e), calls(e) {}
    Engine& engine;
    net::RealTimeCalls calls;
    std::vector<std::string> requests;
    std::shared_ptr<AdAnswers> answers;
    bool initialized = false;

    // An engine without a Network system counts as online, so loads then fail only for an empty
    // unit id or a no-fill answer.
    bool online() const {
        auto* network = engine.system<net::Network>();
        return !network || network->reachable();
    }
    void note(std::string request) { requests.push_back(std::move(request)); }
};

namespace {

// Why a load fails, in the network's terms; nothing when it fills.
std::optional<AdError> loadError(const SimulatedAdNetwork::State& state, AdFormat format,
                                 const std::string& unitId) {
    // The order matters: the answers are asked for a fill only once the unit id and the connection
    // have passed, so a load refused for either reason never reaches nextLoadFills.
    if (unitId.empty()) {
        return AdError{AdError::kInvalidRequest, "Invalid request: the ad unit id is empty."};
    }
    if (!state.online()) return AdError{AdError::kNetworkError, "Network error."};
    if (!state.answers->nextLoadFills(format)) return AdError{AdError::kNoFill, "No fill."};
    return std::nullopt;
}

// Must be owned by a shared_ptr, because show calls shared_from_this, which throws when no
// shared_ptr owns the object.
class SimulatedFullScreenAd final : public FullScreenAd,
                                    public std::enable_shared_from_this<SimulatedFullScreenAd> {
  public:
    SimulatedFullScreenAd(std::shared_ptr<SimulatedAdNetwork::State> state, AdFormat format,
                          std::string unitId)
        : FullScreenAd(format, std::move(unitId)), state_(std::move(state)) {}

    bool canShow() const override { return !shown_ && !destroyed_; }
    void destroy() override { destroyed_ = true; }

    void show(std::function<void(const Reward&)> onEarned) override {
        // Noted before the check, so the request list also holds attempts that are refused.
        state_->note(std::string("show ") + adFormatName(format()) + " " + unitId());
        if (!canShow()) {
            // Both refusals carry the same code and differ only in the message; an ad that was
            // shown and then destroyed reports the destruction.
            failedToShow.invoke({AdError::kAlreadyShown, destroyed_
                                                             ? "The ad has been destroyed."
                                                             : "The ad has already been shown."});
            return;
        }
        // Set before any signal is raised, so a handler that calls show again gets failedToShow
        // instead of a second screen.
        shown_ = true;
        bool rewarded =
            format() == AdFormat::Rewarded || format() == AdFormat::RewardedInterstitial;
        // The answers are consulted only for rewarded formats; the other formats never close
        // early.
        bool early = rewarded && state_->answers->nextShowClosesEarly();
        logInfo("ad network: showing the ", adFormatName(format()), " test ad",
                early ? " (the player will close it early)" : "");
        // These three signals run before the overlay is built, so their handlers see the ad as
        // shown while no test screen exists for it yet.
        opened.invoke();
        impression.invoke();
        paid.invoke(
            {SimulatedAdNetwork::valueMicros(format()), "USD", AdValue::Precision::Precise});

        TestAdScreen::Setup setup;
        setup.source = "ad network";
        setup.format = format();
        setup.unitId = unitId();
        setup.seconds = state_->answers->settings.showSeconds;
        setup.closeEarly = early;
        setup.closesByItself = state_->engine.application().headless();
        // The callbacks own the ad, so it lives as long as the screen keeps them, even if the
        // caller drops its pointer right after show. Without that, there might be no object left
        // to raise closed.
        auto self = shared_from_this();
        // With no onEarned given, onReward stays empty; the screen still counts the reward as
        // earned but has nobody to tell.
        if (rewarded && onEarned) {
            setup.onReward = [self, onEarned] {
                logInfo("ad network: the player earned the reward");
                onEarned(Reward{});
            };
        }
        setup.onClose = [self] {
            logInfo("ad network: the ", adFormatName(self->format()), " test ad closed");
            self->closed.invoke();
        };
        TestAdScreen::open(state_->engine.world(), std::move(setup));
    }

  private:
    std::shared_ptr<SimulatedAdNetwork::State> state_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// Keeps three flags (loaded, hidden, destroyed) and derives from them whether the rectangle is on
// the screen. Methods change a flag and then call update, which makes the screen match. It must be
// owned by a shared_ptr, since loadAd takes a weak pointer from it.
class SimulatedBannerView final : public BannerView,
                                  public std::enable_shared_from_this<SimulatedBannerView> {
  public:
    SimulatedBannerView(std::shared_ptr<SimulatedAdNetwork::State> state, std::string unitId,
                        AdSize size, AdPosition position)
        : BannerView(std::move(unitId), size, position),
          state_(std::move(state)),
          rect_(caption(size), size) {}

    void loadAd() override {
        state_->note("banner " + unitId());
        // Height alone picks the format: 300x250 counts as a medium rectangle, 320x50 as a banner.
        // The format decides which fill answer is asked for and what an impression pays.
        AdFormat format = size().height >= 250 ? AdFormat::MediumRectangle : AdFormat::Banner;
        // A weak pointer keeps a pending load from prolonging the banner's life: if the game drops
        // or destroys the banner during the latency, the answer is discarded without any signal.
        std::weak_ptr<SimulatedBannerView> weak = shared_from_this();
        state_->calls.after(state_->answers->settings.loadLatency, [weak, format] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            // A failure leaves loaded_ untouched, so when a later request fails, an ad that was
            // already loaded stays on the screen.
            if (auto error = loadError(*self->state_, format, self->unitId())) {
                self->loadFailed.invoke(*error);
                return;
            }
            self->loaded_ = true;
            // The rectangle is placed before loaded is raised, so a handler can already ask for
            // frame(). The impression comes after the handler, so hiding the banner there prevents
            // it.
            self->update();
            self->loaded.invoke();
            if (self->onScreen()) self->countImpression(format);
        });
    }
    void show() override {
        // Only a change from off to on the screen can count here, and only if this banner has had
        // no impression yet. Calling show before the load has finished just clears hidden_; the
        // load then counts the impression itself.
        bool was = onScreen();
        hidden_ = false;
        update();
        if (!was && onScreen() && !impressionCounted_) {
            countImpression(size().height >= 250 ? AdFormat::MediumRectangle : AdFormat::Banner);
        }
    }
    void hide() override {
        hidden_ = true;
        update();
    }
    void setPosition(AdPosition position) override {
        // The base class must store the position first, because update reads it back through
        // position().
        BannerView::setPosition(position);
        update();
    }
    void destroy() override {
        destroyed_ = true;
        rect_.remove();
    }
    bool onScreen() const override { return loaded_ && !hidden_ && !destroyed_; }
    std::optional<Rect> frame() const override { return onScreen() ? rect_.frame() : std::nullopt; }

  private:
    // Static because the constructor calls it while the members are still being initialised. A
    // 300x250 size gives "mrec 300x250 · ad network"; the escaped bytes are the UTF-8 middle dot.
    static std::string caption(AdSize size) {
        std::string dims = size.fullWidth
                               ? "full width"
                               : std::to_string(size.width) + "x" + std::to_string(size.height);
        return (size.height >= 250 ? "mrec " : "banner ") + dims + " \xC2\xB7 ad network";
    }
    void update() {
        if (onScreen()) {
            rect_.place(state_->engine.world(), overlay::anchorOf(position()));
        } else {
            rect_.remove();
        }
    }
    void countImpression(AdFormat format) {
        // Set before the signals, so a handler that hides and shows the banner again does not make
        // show count another impression.
        impressionCounted_ = true;
        impression.invoke();
        paid.invoke({SimulatedAdNetwork::valueMicros(format), "USD", AdValue::Precision::Precise});
    }

    std::shared_ptr<SimulatedAdNetwork::State> state_;
    TestBannerRect rect_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    bool impressionCounted_ = false;
};

}  // namespace

// A null `answers` is replaced by a default set. The State and this object share one AdAnswers, so
// a change made through answers() also reaches ads and banners already handed out.
SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, std::shared_ptr<AdAnswers> answers)
    : state_(std::make_shared<State>(engine)),
      answers_(answers ? std::move(answers) : std::make_shared<AdAnswers>()) {
    state_->answers = answers_;
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

bool SimulatedAdNetwork::initialized() const {
    return state_->initialized;
}

const std::vector<std::string>& SimulatedAdNetwork::requests() const {
    return state_->requests;
}

// A million micros make one dollar: a rewarded impression at 12000 pays $0.012, a banner at 500
// pays $0.0005.
std::int64_t SimulatedAdNetwork::valueMicros(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return 500;
        case AdFormat::MediumRectangle:
            return 1200;
        case AdFormat::Interstitial:
            return 6000;
        case AdFormat::Rewarded:
            return 12000;
        case AdFormat::RewardedInterstitial:
            return 9000;
        case AdFormat::AppOpen:
            return 4000;
    }
    return 0;
}

void SimulatedAdNetwork::initialize(std::function<void()> onInitialized) {
    state_->note("initialize");
    auto state = state_;
    // Takes half the load latency, so with a latency of 2 seconds it answers after 1. The flag is
    // set before the callback, which can therefore rely on initialized(). Loads do not check that
    // flag.
    state_->calls.after(answers_->settings.loadLatency * 0.5, [state, onInitialized] {
        state->initialized = true;
        logInfo("ad network: initialised (test ads only)");
        if (onInitialized) onInitialized();
    });
}

void SimulatedAdNetwork::setRaiseAdEventsOnMainThread(bool onMainThread) {
    // The stand-in raises every event from the engine's delayed calls, on the main thread.
    if (!onMainThread) logWarning("ad network: events are raised on the main thread regardless");
}

void SimulatedAdNetwork::load(AdFormat format, const std::string& unitId, LoadCallback done) {
    state_->note(std::string("load ") + adFormatName(format) + " " + unitId);
    auto state = state_;
    // The closure holds the State and not this object. Connection and fill are judged when the
    // delay ends, so a connection lost in the meantime fails the load.
    state_->calls.after(answers_->settings.loadLatency, [state, format, unitId, done] {
        if (auto error = loadError(*state, format, unitId)) {
            logInfo("ad network: ", adFormatName(format), " did not load: ", error->message);
            if (done) done(nullptr, *error);
            return;
        }
        logInfo("ad network: ", adFormatName(format), " loaded");
        // On success the error argument is default-constructed, so callers should tell the outcome
        // by whether the ad pointer is null.
        if (done) done(std::make_shared<SimulatedFullScreenAd>(state, format, unitId), {});
    });
}

std::shared_ptr<BannerView> SimulatedAdNetwork::createBanner(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    return std::make_shared<SimulatedBannerView>(state_, unitId, size, position);
}

}  // namespace bl::ads
