#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"

namespace game {

// The 15-minute ad-free period bought with rewarded videos. While it runs the ad facade skips
// every interstitial. The end is kept in the store as an absolute wall-clock time, so the
// period survives scene changes and restarts; a countdown ("14:59") shows on the manager's own
// text and is mirrored on the main menu and the gameplay HUD. Kept across scenes; the first
// manager is `Instance` and a later copy removes itself.
class AdsTimerManager : public bl::Component {
  public:
    // The first manager to wake; absent once its object is gone.
    static bl::Ref<AdsTimerManager> Instance;

    // A screen that mirrors the countdown: a script of the main menu or of the gameplay scene.
    // Each registers itself in MainMenuScreen or GameplayScreen; the manager reaches the one of
    // the active scene.
    class CountdownScreen {
      public:
        virtual ~CountdownScreen() = default;
        bl::Ref<bl::Text> TimerTextRemoveAds;
        bl::Ref<bl::GameObject> TimerImageRemoveads;
        // Shown for 3 s when a period starts (gameplay only).
        bl::Ref<bl::GameObject> CongratutlationOnAdFree;
        virtual bool PlayingMission() const { return false; }
        // Sets the offer clock to `seconds` and runs it.
        virtual void RunOfferClock(float /*seconds*/) {}
        // The remove-ads button shows again once no period runs.
        virtual void RefreshRemoveAdButton() {}
    };
    // A registered screen, held through its script's handle: it reads as absent once the
    // script is gone, whether or not it unregistered itself.
    class ScreenHandle {
      public:
        template <class Script>
        requires std::is_base_of_v<bl::Component, Script> &&
            std::is_base_of_v<CountdownScreen, Script>
                ScreenHandle& operator=(Script* script) {
            owner_ = script;
            screen_ = script;
            return *this;
        }
        ScreenHandle& operator=(std::nullptr_t) {
            owner_.reset();
            screen_ = nullptr;
            return *this;
        }
        CountdownScreen* get() const { return owner_ ? screen_ : nullptr; }
        explicit operator bool() const { return get() != nullptr; }
        CountdownScreen* operator->() const { return get(); }
        bool operator==(const CountdownScreen* other) const { return get() == other; }

      private:
        bl::Ref<bl::Component> owner_;
        CountdownScreen* screen_ = nullptr;
    };
    static ScreenHandle MainMenuScreen;
    static ScreenHandle GameplayScreen;

    bl::Ref<bl::Text> timerText;  // may be absent
    bl::Ref<bl::GameObject> TIMERIMAGE;
    bl::WallTime adFreeEndTime{};  // end of the running period
    int adFreeMinutes = 15;

    static constexpr float kCongratulationSeconds = 3;
    static constexpr float kOfferClockSeconds = 45;

    // Starts a period now (a running one is replaced by a fresh 15 minutes).
    void RemoveAdfor15mins();
    // Ends the period at once.
    void RemoveADStop();
    void LoadTimer();
    void ShowTimerOnPanel();
    void HideTimer();
    void DelayCongratutlation();

    // "14:59": the whole minutes and seconds left until `end`.
    static std::string CountdownText(bl::WallTime now, bl::WallTime end);
    // The stored end time as written by StoreEndTime, or none when absent or unreadable.
    static std::optional<bl::WallTime> ReadEndTime(const bl::KeyValueStore& store);
    // Milliseconds since 1970-01-01 UTC in decimal: the same in every time zone and locale.
    static void StoreEndTime(bl::KeyValueStore& store, bl::WallTime end);

    void awake() override;
    void update() override;

  private:
    bool Running() const;
    CountdownScreen* ActiveScreen() const;
    void ShowOwnTimer(bool show);
};

}  // namespace game
