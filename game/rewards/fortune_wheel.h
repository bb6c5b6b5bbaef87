#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rewards/timer_for_spin.h"

namespace game {

class AdsManager;

class DotLight;

// The fortune wheel screen: eight prize segments, spins counted in "SpinAvail" (a video buys
// one when none is left), an eased spin with peg ticks and rim lights, the prize under the
// pointer granted, then a panel that offers to double it for a video, or to spin again for a
// video after "TRY AGAIN". Segments 3 and 7 pay gems, segment 1 a free spin, segment 5 nothing;
// the others pay cash, and the panel shows the prize it pays and the doubling twice that.
class FortuneWheel : public bl::Component {
  public:
    // The scene's wheel, looked up on first use; absent once it is gone.
    static bl::Ref<FortuneWheel> Instance();

    bl::Ref<bl::Button> spinButton;
    bl::Ref<bl::Text> coinsText;
    bl::Ref<bl::Text> gemsText;
    bl::Ref<bl::Text> coinsText2;
    bl::Ref<bl::Text> gemsText2;
    bl::Ref<bl::Text> selectedText;
    bl::Ref<bl::Image> Selectedimage;
    bl::Ref<bl::Image> RewImage;
    bl::Ref<bl::Text> RewText;
    bl::Ref<TimerForSpin> timer4Spin;
    std::string GameCurrencyPlayerPref = "COINS_COUNT";
    bl::Ref<bl::GameObject> wheelToRotate;
    bl::Ref<bl::GameObject> winParticles;
    int _selectReward = 0;
    std::vector<bl::Ref<bl::AudioSource>> audSource;
    bool spinning = false;
    float anglePerReward = 0;
    bl::Ref<bl::GameObject> Ad;
    bl::Ref<bl::GameObject> BackBtn;
    bl::Ref<bl::GameObject> HandOnSpin;
    bl::Ref<bl::GameObject> RewPanel;
    bl::Ref<bl::GameObject> RewardBtn;
    bl::Ref<bl::GameObject> NothanksBtn;
    bl::Ref<bl::GameObject> TryAgainBtn;
    bl::Ref<bl::Text> remainigs;
    std::vector<bl::Ref<DotLight>> lights;

    static constexpr int kSoundPlayers = 5;
    static constexpr float kCelebrationSeconds = 2.5f;
    static constexpr float kCountSeconds = 1.5f;
    static constexpr int kFirstOpeningSpins = 3;

    int SelectedReward() const { return _selectReward; }
    void setSelectedReward(int value);
    int Coins() const { return coins_; }
    void setCoins(int value);

    // The segment under the pointer when the disc stands at `angle` degrees, for `count`
    // segments of `anglePerReward` degrees (segment 0 at the top at angle 0).
    static int SegmentAt(float angle, int count, float anglePerReward);
    // The panel's text for a segment's prize, and after doubling.
    static std::string RewardText(int segment, const std::vector<std::int32_t>& prizes);
    static std::string DoubledText(int segment, const std::vector<std::int32_t>& prizes);
    float WheelAngle() const { return angle_; }

    void onClickSpinNow();
    void _2xReward();
    void OffRewPanel();
    void TryAgain();
    void BackSpinToMainBtn();
    void Spin1();
    void _2xRewardAfterAd();
    void TryAgainAD();
    void SpinAfterAd();
    void StartSpin();
    void GivePrize();
    void RewShow();
    void RewardCheck();
    void RewShowOff();
    void ChangeAdStatus();
    void PlayHitClip();
    void HitStart();

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

  private:
    struct Counter {
        bl::Ref<bl::Text> label;
        int from, to;
        float t;
        bool firstFrame;
    };
    bl::Routine Rotation(float seconds, float target);
    bl::Routine Celebration();
    void countUp(const bl::Ref<bl::Text>& label, int from, int to);
    void setAngle(float degrees);
    int prizeCount() const;
    int prize(int segment) const;
    bl::KeyValueStore& store() const;
    void saveCoins();

    static bl::Ref<FortuneWheel> instance_;
    bl::Ref<AdsManager> handler_;
    std::vector<Counter> counters_;
    int coins_ = 0;
    float angle_ = 0;
    int lastPeg_ = 0;
    float lightClock_ = 0;
};

}  // namespace game
