/*
 * Opens five video buttons in turn and pays for each video watched. A RewardVideo method asks the
 * ads manager for a video, whose callback runs grant, which raises videoAds, pays into SaveData
 * and lets VideoWatched move the ladder one button on. videoAds serves both as the count of videos
 * paid and as the index of the button to open next.
 */
#include "game/rewards/ge_video_ad.h"

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "game/state/save_data.h"

namespace game {

bl::Ref<GE_VideoAd> GE_VideoAd::instance;

GE_VideoAd::Reward GE_VideoAd::RewardOf(int video) {
    static constexpr Reward kRewards[kVideos] = {{200, 0}, {0, 50}, {0, 100}, {800, 0}, {1000, 0}};
    // An unknown number pays nothing.
    return video >= 1 && video <= kVideos ? kRewards[video - 1] : Reward{0, 0};
}

void GE_VideoAd::awake() {
    instance = this;
}

void GE_VideoAd::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void GE_VideoAd::setOpen(int button, bool open) {
    if (button < 0 || button >= kVideos) return;
    const auto& b = VideoAdBtns[static_cast<std::size_t>(button)];
    if (!b) return;
    b->interactable = open;
    bl::Transform& t = b->transform();
    if (t.childCount() > 0) t.child(0)->gameObject().setActive(open);
    if (t.childCount() > 4) t.child(4)->gameObject().setActive(!open);
}

void GE_VideoAd::start() {
    Handler = AdsManager::Instance;
    for (int i = 0; i < kVideos; ++i)
        setOpen(i, false);
    for (int i = 0; i < kVideos; ++i) {
        ++watchedVideos;
        // watchedVideos is the loop's one-based count, so with videoAds at 0 the first pass sees 0
        // < 1 and opens button 0; with videoAds at 5 no button opens.
        if (videoAds < watchedVideos) {
            setOpen(videoAds, true);
            break;
        }
    }
}

void GE_VideoAd::request(int video) {
    if (!Handler) return;
    bl::Ref<GE_VideoAd> self(this);
    Handler->ShowRewardedWithLoading(
        [self, video] {
            // The screen can be gone before the video ends, and then nothing is paid.
            if (self) self->grant(video);
        },
        true);
}

void GE_VideoAd::grant(int video) {
    ++videoAds;
    const Reward r = RewardOf(video);
    SaveData& data = SaveData::Instance();
    if (r.cash) data.setCoins(data.Coins() + r.cash);
    if (r.gems) data.setGems(data.Gems() + r.gems);
    VideoWatched();
}

void GE_VideoAd::VideoWatched() {
    bl::logInfo(videoAds);
    if (videoAds == kVideos) {
        bl::logInfo("last");
    } else {
        setOpen(videoAds, true);
    }
    // videoAds was raised before this call: after the first video it is 1, so button 1 has opened
    // and button 0 closes here.
    setOpen(videoAds - 1, false);
}

void GE_VideoAd::RewardVideo1() {
    request(1);
}
void GE_VideoAd::RewardVideo2() {
    request(2);
}
void GE_VideoAd::RewardVideo3() {
    request(3);
}
void GE_VideoAd::RewardVideo4() {
    request(4);
}
void GE_VideoAd::RewardVideo5() {
    request(5);
}
void GE_VideoAd::Video1() {
    grant(1);
}
void GE_VideoAd::Video2() {
    grant(2);
}
void GE_VideoAd::Video3() {
    grant(3);
}
void GE_VideoAd::Video4() {
    grant(4);
}
void GE_VideoAd::Video5() {
    grant(5);
}

}  // namespace game
