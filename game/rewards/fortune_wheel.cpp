/*
 * Runs a prize wheel from the button press to the payout. A press uses up a stored spin or asks
 * for a rewarded video, then a routine turns the wheel while setAngle keeps the selected segment
 * equal to the one under the pointer. After a short celebration GivePrize pays whatever is
 * selected and opens the reward panel, where a video can double the prize or give another try. The
 * spinning flag is up from the start of the turn until the payout and blocks a second spin.
 * Amounts come from the shared configuration, and balances live in SaveData.
 */
#include "game/rewards/fortune_wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/rewards/dot_light.h"
#include "game/rewards/fortune_wheel_config.h"
#include "game/rewards/wheel_part.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"

namespace game {

bl::Ref<FortuneWheel> FortuneWheel::instance_;

namespace {

// PrizeText and _2xRewardAfterAd name the same two segments on their own, so a change here has to
// be made there too.
bool paysGems(int segment) {
    return segment == 3 || segment == 7;
}

const std::vector<std::int32_t>& prizesOf() {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::int32_t> none;
    return FortuneWheelConfig::Instance ? FortuneWheelConfig::Instance->prizes : none;
}

}  // namespace

// Searches the world when no wheel has registered yet or the last one is gone, and keeps what it
// finds. The result is absent if there is no engine or no wheel.
bl::Ref<FortuneWheel> FortuneWheel::Instance() {
    if (!instance_ && bl::Engine::exists()) {
        instance_ = bl::Engine::current().world().findObjectOfType<FortuneWheel>(true);
    }
    return instance_;
}

bl::KeyValueStore& FortuneWheel::store() const {
    return engine().store();
}

int FortuneWheel::prizeCount() const {
    return static_cast<int>(prizesOf().size());
}

// A segment outside the list is worth 0, so a missing configuration pays nothing.
int FortuneWheel::prize(int segment) const {
    const auto& p = prizesOf();
    return segment >= 0 && segment < static_cast<int>(p.size())
               ? p[static_cast<std::size_t>(segment)]
               : 0;
}

// Segments are centred on multiples of their width, hence the half width added. With 8 segments of
// 45 degrees, 30 gives 52.5 / 45, segment 1. 350 gives 372.5 / 45, which is 8 and wraps to segment
// 0. A negative angle is first brought into one turn: -45 becomes 315, segment 7.
int FortuneWheel::SegmentAt(float angle, int count, float perReward) {
    if (count <= 0 || perReward <= 0) return 0;
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360;
    const int index = static_cast<int>(std::floor((a + perReward / 2) / perReward));
    return index % count;
}

namespace {

// The segment's label with its prize multiplied by `factor`; free spin and try again have no
// amount.
std::string PrizeText(int segment, const std::vector<std::int32_t>& prizes, int factor) {
    const int p = segment >= 0 && segment < static_cast<int>(prizes.size())
                      ? prizes[static_cast<std::size_t>(segment)]
                      : 0;
    switch (segment) {
        case 1:
            return "FREE SPIN";
        case 5:
            return "TRY AGAIN";
        case 3:
        case 7:
            return std::to_string(factor * p) + " Gems";
        default:
            return std::to_string(factor * p);
    }
}

}  // namespace

std::string FortuneWheel::RewardText(int segment, const std::vector<std::int32_t>& prizes) {
    return PrizeText(segment, prizes, 1);
}

std::string FortuneWheel::DoubledText(int segment, const std::vector<std::int32_t>& prizes) {
    return PrizeText(segment, prizes, 2);
}

void FortuneWheel::setSelectedReward(int value) {
    const int count = prizeCount();
    // An empty prize list makes count - 1 negative, so the upper bound is held at 0 to keep the
    // clamp valid.
    _selectReward = std::clamp(value, 0, std::max(0, count - 1));
    if (spinning) {
        // The conditional yields a temporary list, which the reference keeps alive to the end of
        // the block.
        const auto& pictures = FortuneWheelConfig::Instance
                                   ? FortuneWheelConfig::Instance->AllReward
                                   : std::vector<std::string>{};
        if (Selectedimage && _selectReward < static_cast<int>(pictures.size())) {
            Selectedimage->sprite = pictures[static_cast<std::size_t>(_selectReward)];
        }
        if (selectedText) {
            selectedText->text = FortuneWheelConfig::GetValueFormated(prize(_selectReward));
        }
    } else if (selectedText) {
        // Away from a spin only the text is blanked. The picture stays, and RewShow copies it to
        // the reward panel.
        selectedText->text = "";
    }
}

void FortuneWheel::setCoins(int value) {
    coins_ = value;
    if (coinsText) coinsText->text = FortuneWheelConfig::GetValueFormated(value);
}

void FortuneWheel::awake() {
    instance_ = this;
    if (timer4Spin) timer4Spin->gameObject().setActive(true);
    // The very first opening gives free spins and takes the back button away; it returns once a
    // prize is paid or a video is asked for.
    if (store().getInt(Keys::FirstTime, 0) == 0) {
        if (timer4Spin && timer4Spin->timerText) timer4Spin->timerText->setEnabled(false);
        store().setInt(Keys::SpinAvail, kFirstOpeningSpins);
        show(BackBtn, false);
        store().setInt(Keys::FirstTime, 1);
    } else if (timer4Spin && timer4Spin->timerText) {
        timer4Spin->timerText->setEnabled(true);
    }
    if (spinButton) {
        bl::Ref<FortuneWheel> self(this);
        spinButton->onClick.add([self] {
            if (self) self->onClickSpinNow();
        });
        spinButton->interactable = true;
    }
    spinning = false;
    const int count = prizeCount();
    // Whole-number division, so the prize count should divide 360: 8 gives 45, while 7 gives 51
    // and leaves 3 degrees over. Zero means no prizes, and the methods that divide by it check for
    // that.
    anglePerReward = count > 0 ? static_cast<float>(360 / count) : 0;
    // Several players let ticks overlap when pegs pass faster than the sound ends.
    for (int i = 0; i < kSoundPlayers; ++i) {
        auto& source = gameObject().addComponent<bl::AudioSource>();
        source.playOnAwake = false;
        source.loop = false;
        audSource.emplace_back(&source);
    }
}

void FortuneWheel::start() {
    handler_ = AdsManager::Instance;
}

void FortuneWheel::onEnable() {
    // The countdown comes back each time the wheel is opened.
    if (timer4Spin && !spinning) timer4Spin->gameObject().setActive(true);
    ChangeAdStatus();
    SaveData& data = SaveData::Instance();
    // Read afresh on each opening, since the balances can change while the wheel is closed.
    setCoins(data.Coins());
    if (gemsText) gemsText->text = FortuneWheelConfig::GetValueFormated(data.Gems());
}

void FortuneWheel::onDestroy() {
    // A newer wheel may have registered since, and its entry must stay.
    if (instance_.get() == this) instance_ = nullptr;
}

void FortuneWheel::ChangeAdStatus() {
    const int spins = store().getInt(Keys::SpinAvail, 0);
    if (remainigs) remainigs->text = "0" + std::to_string(spins);
    // The ad mark tells the player that the next spin costs a video.
    show(Ad, spins <= 0);
}

void FortuneWheel::onClickSpinNow() {
    show(NothanksBtn, true);
    show(HandOnSpin, false);
    show(BackBtn, false);
    if (store().getInt(Keys::SpinAvail, 0) <= 0) {
        if (handler_) {
            bl::Ref<FortuneWheel> self(this);
            handler_->ShowRewardedWithLoading(
                [self] {
                    if (self) self->Spin1();
                },
                true);
        }
        // Lets the player leave or press again if the video brings no reward. Spin1 hides both for
        // the spin it starts.
        show(BackBtn, true);
        show(HandOnSpin, true);
    } else {
        // The spin is used up before the wheel turns, so leaving during the turn does not give it
        // back.
        store().setInt(Keys::SpinAvail, store().getInt(Keys::SpinAvail, 0) - 1);
        SpinAfterAd();
    }
    Analytics::Log(AnalyticsEvents::MM_Get_Spin_Btn);
}

// The path for a stored spin: onClickSpinNow has already hidden the back button and the hand,
// which Spin1 has to do itself after a video.
void FortuneWheel::SpinAfterAd() {
    TimerForSpin::isSpinActivated = false;
    if (spinButton) spinButton->interactable = false;
    StartSpin();
    if (timer4Spin && timer4Spin->timerText) timer4Spin->timerText->setEnabled(true);
}

void FortuneWheel::Spin1() {
    TimerForSpin::isSpinActivated = false;
    if (spinButton) spinButton->interactable = false;
    show(BackBtn, false);
    show(HandOnSpin, false);
    StartSpin();
    if (timer4Spin && timer4Spin->timerText) timer4Spin->timerText->setEnabled(true);
}

void FortuneWheel::StartSpin() {
    if (!spinning) {
        const int last = store().getInt(Keys::RadomValue, 0);
        int a = last;
        // Draws until the number differs from the last spin's, which is stored and so also holds
        // after a restart.
        while (a == last)
            a = engine().random().range(0, 11);
        store().setInt(Keys::RadomValue, a);
        stopAllRoutines();
        const auto* config = FortuneWheelConfig::Instance.get();
        const float turns = config ? static_cast<float>(config->speedMultiplier) : 2;
        const float seconds = config ? static_cast<float>(config->duration) : 2;
        // The target is a full angle counted from zero. With 45-degree segments and 2 turns,
        // number 3 gives 135 + 720 = 855 and lands on segment 3. A number past the last segment
        // wraps round: 10 gives 1170, which is 90 within the turn, segment 2.
        startRoutine(Rotation(seconds, anglePerReward * static_cast<float>(a) + turns * 360));
    }
    Analytics::LogCloud(AnalyticsEvents::On_Click_Spin_pressed.name);
}

void FortuneWheel::setAngle(float degrees) {
    angle_ = degrees;
    if (wheelToRotate) wheelToRotate->transform().setLocalEulerAngles({0, 0, degrees});
    // A tick for every peg (one per segment border) the pointer passes.
    if (anglePerReward > 0) {
        // The half width puts the pegs on the borders: at 45 degrees each, 22 is still peg 0 and
        // 23 is peg 1. The angle is not wrapped, so the number keeps rising over several turns.
        // Several pegs passed in one frame make one tick.
        const int peg =
            static_cast<int>(std::floor((degrees + anglePerReward / 2) / anglePerReward));
        if (peg != lastPeg_) {
            lastPeg_ = peg;
            HitStart();
        }
    }
    if (spinning) {
        const int under = SegmentAt(degrees, prizeCount(), anglePerReward);
        // The text is blank after an idle reset, so an empty one forces a refresh even if the
        // segment has not changed.
        if (under != _selectReward || (selectedText && selectedText->text.empty())) {
            setSelectedReward(under);
        }
    }
}

bl::Routine FortuneWheel::Rotation(float seconds, float target) {
    spinning = true;
    float elapsed = 0;
    // The start is brought into one turn because the target counts from zero; otherwise angles
    // left from earlier spins would shorten the next one. From 135 to 855 the wheel turns 720
    // degrees.
    float start = std::fmod(angle_, 360.0f);
    if (start < 0) start += 360;
    angle_ = start;
    // Set to the peg at the start, so no tick sounds before the wheel moves. The lower bound of 1
    // avoids dividing by zero when there are no prizes.
    lastPeg_ =
        static_cast<int>(std::floor((start + anglePerReward / 2) / std::max(1.0f, anglePerReward)));
    const float span = target - start;
    const auto* config = FortuneWheelConfig::Instance.get();
    while (elapsed < seconds) {
        const float t = elapsed / seconds;
        // The curve turns the share of time into a share of the way. Without one the wheel turns
        // evenly.
        const float eased = config && config->animationCurve ? config->animationCurve(t) : t;
        setAngle(start + span * eased);
        elapsed += engine().time().deltaTime();
        co_await bl::nextFrame();
    }
    // The loop stops short of the end, so this lands exactly on the target and fixes the segment
    // that is paid.
    setAngle(start + span);
    startRoutine(Celebration());
    // Only the labels count up here. The balances change in GivePrize, after the celebration.
    SaveData& data = SaveData::Instance();
    const int won = prize(_selectReward);
    if (paysGems(_selectReward)) {
        countUp(gemsText, data.Gems(), data.Gems() + won);
        countUp(gemsText2, data.Gems(), data.Gems() + won);
    } else {
        countUp(coinsText, data.Coins(), data.Coins() + won);
        countUp(coinsText2, data.Coins(), data.Coins() + won);
    }
}

bl::Routine FortuneWheel::Celebration() {
    show(winParticles, true);
    co_await bl::waitSeconds(kCelebrationSeconds);
    show(winParticles, false);
    GivePrize();
}

void FortuneWheel::GivePrize() {
    stopAllRoutines();
    spinning = false;
    const int s = _selectReward;
    // A free spin goes back to the stored spins. Segments 1 and 5 then pass through the coin
    // branch with whatever amount the list gives them.
    if (s == 1) store().setInt(Keys::SpinAvail, store().getInt(Keys::SpinAvail, 0) + 1);
    SaveData& data = SaveData::Instance();
    if (paysGems(s)) {
        data.setGems(data.Gems() + prize(s));
    } else {
        data.setCoins(data.Coins() + prize(s));
    }
    RewShow();
    if (spinButton) spinButton->interactable = true;
    // Comes after the spin is credited, so the count and the ad mark include it.
    ChangeAdStatus();
    show(BackBtn, true);
    show(HandOnSpin, true);
}

void FortuneWheel::RewShow() {
    if (RewImage && Selectedimage) RewImage->sprite = Selectedimage->sprite;
    RewardCheck();
    show(RewPanel, true);
    if (handler_) handler_->ShowMediumRect();
}

void FortuneWheel::RewardCheck() {
    bl::logInfo("Rew", _selectReward);
    if (RewText) RewText->text = RewardText(_selectReward, prizesOf());
    // Segment 5 offers another try in place of the reward button.
    const bool tryAgain = _selectReward == 5;
    show(RewardBtn, !tryAgain);
    show(TryAgainBtn, tryAgain);
}

void FortuneWheel::_2xReward() {
    if (!handler_) return;
    bl::Ref<FortuneWheel> self(this);
    handler_->ShowRewardedWithLoading(
        [self] {
            if (self) self->_2xRewardAfterAd();
        },
        true);
    // Replaces the larger ad that RewShow put up with the panel.
    handler_->ShowTopBannerWithMediation();
}

// GivePrize has already paid once, so this adds the same amount again. A prize of 100 makes 200 in
// all, the figure on the doubled label.
void FortuneWheel::_2xRewardAfterAd() {
    const int s = _selectReward;
    bl::logInfo("Rew", s);
    if (RewText) RewText->text = DoubledText(s, prizesOf());
    SaveData& data = SaveData::Instance();
    if (s == 0 || s == 2 || s == 4 || s == 6) {
        // Has to come before the balance is set, as it counts from the old value to the new one.
        countUp(coinsText, data.Coins(), data.Coins() + prize(s));
        data.setCoins(data.Coins() + prize(s));
    } else if (s == 3 || s == 7) {
        countUp(gemsText, data.Gems(), data.Gems() + prize(s));
        data.setGems(data.Gems() + prize(s));
    } else if (s == 1) {
        store().setInt(Keys::SpinAvail, store().getInt(Keys::SpinAvail, 0) + 1);
    } else if (s > 7) {
        bl::logInfo("Out of Bound");
    }
    ChangeAdStatus();
    show(RewardBtn, false);
    show(NothanksBtn, false);
    // The panel stays for another second so that the doubled amount can be read.
    invoke("RewShowOff", 1, &FortuneWheel::RewShowOff);
    setSelectedReward(0);
    Analytics::Log(AnalyticsEvents::MM_Spin_Reward_2x_Btn);
}

// With the wheel at rest the reset also blanks the selection text, which the next spin fills
// again.
void FortuneWheel::RewShowOff() {
    setSelectedReward(0);
    show(RewPanel, false);
}

void FortuneWheel::OffRewPanel() {
    RewShowOff();
    if (handler_) handler_->ShowTopBannerWithMediation();
    Analytics::Log(AnalyticsEvents::MM_Spin_NoThanks_Btn);
}

void FortuneWheel::TryAgain() {
    if (!handler_) return;
    bl::Ref<FortuneWheel> self(this);
    handler_->ShowRewardedWithLoading(
        [self] {
            if (self) self->TryAgainAD();
        },
        true);
}

// The video is credited as a stored spin, which onClickSpinNow uses up at once. With none left the
// count goes from 0 to 1 and back to 0, and no second video is asked for.
void FortuneWheel::TryAgainAD() {
    RewShowOff();
    const int spins = store().getInt(Keys::SpinAvail, 0) + 1;
    store().setInt(Keys::SpinAvail, spins);
    if (remainigs) remainigs->text = (spins < 10 ? "0" : "") + std::to_string(spins);
    onClickSpinNow();
    Analytics::Log(AnalyticsEvents::MM_Try_Again_Spin_Btn);
}

void FortuneWheel::BackSpinToMainBtn() {
    if (handler_) handler_->ShowAdmobInterstitial2WithLoading();
}

void FortuneWheel::PlayHitClip() {
    const auto* config = FortuneWheelConfig::Instance.get();
    if (!config || !config->tingSound) return;
    // Takes the first idle player. If all are busy the tick is dropped and no sound is cut off.
    for (const auto& player : audSource) {
        if (player && !player->isPlaying()) {
            player->clip = config->tingSound;
            player->play();
            return;
        }
    }
}

void FortuneWheel::HitStart() {
    PlayHitClip();
}

void FortuneWheel::countUp(const bl::Ref<bl::Text>& label, int from, int to) {
    if (!label) return;
    // A label has one counter at most, or two would write different numbers to it in turn.
    std::erase_if(counters_, [&](const Counter& c) { return c.label.get() == label.get(); });
    label->text = std::to_string(from);
    counters_.push_back({label, from, to, 0, true});
}

void FortuneWheel::update() {
    const float dt = engine().time().deltaTime();
    for (Counter& c : counters_) {
        if (!c.label) continue;
        // The first update adds no time, so the start value stays on show for it.
        if (c.firstFrame) {
            c.firstFrame = false;
            continue;
        }
        c.t += dt;
        if (c.t >= kCountSeconds) {
            c.label->text = FortuneWheelConfig::GetValueFormated(c.to);
            // An empty label marks the counter as done. It is erased after the loop, because
            // erasing inside would upset the iteration.
            c.label = nullptr;
            continue;
        }
        const float k = std::min(c.t / kCountSeconds, 1.0f);
        // Moves in a straight line between the two: from 1000 to 1500, half the time shows 1250.
        const int shown =
            static_cast<int>(static_cast<float>(c.from) + static_cast<float>(c.to - c.from) * k);
        c.label->text = FortuneWheelConfig::GetValueFormated(shown);
    }
    std::erase_if(counters_, [](const Counter& c) { return !c.label; });
    // The rim lights chase round while the wheel turns and glow together while it waits.
    lightClock_ += engine().time().unscaledDeltaTime();
    const int n = static_cast<int>(lights.size());
    for (int i = 0; i < n; ++i) {
        const auto& light = lights[static_cast<std::size_t>(i)];
        if (!light || !light->spRend) continue;
        auto* img = light->spRend->getComponent<bl::Image>();
        if (!img) continue;
        // In a spin every third light is lit and the pattern moves 12 steps a second: at step 4 it
        // is lights 2, 5, 8 and so on. At rest even and odd lights take turns, half a second each.
        const bool lit = spinning ? (static_cast<int>(lightClock_ * 12) + i) % 3 == 0
                                  : static_cast<int>(lightClock_ * 2) % 2 == i % 2;
        img->color.a = lit ? 1.0f : 0.3f;
    }
}

void FortuneWheel::saveCoins() {
    store().setInt(GameCurrencyPlayerPref, SaveData::Instance().Coins());
    store().flush();
}

void FortuneWheel::onApplicationPause(bool paused) {
    // A paused app can be ended by the system without a quit call, so the coins are saved here as
    // well.
    if (paused) saveCoins();
}

void FortuneWheel::onApplicationQuit() {
    saveCoins();
}

}  // namespace game
