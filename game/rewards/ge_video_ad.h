#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace game {

class AdsManager;

// The store's video ladder: five video buttons opened one after another, each paying a fixed
// reward once its video is watched. The count of videos watched is not stored, so the ladder
// starts again at the first video each time the screen is loaded.
class GE_VideoAd : public bl::Component {
  public:
    static bl::Ref<GE_VideoAd> instance;
    static constexpr int kVideos = 5;

    // On each button, child 0 is the face shown while it can be used and child 4 the face
    // shown once it is done or not yet open.
    std::array<bl::Ref<bl::Button>, kVideos> VideoAdBtns;
    int watchedVideos = 0;
    int videoAds = 0;
    bl::Ref<AdsManager> Handler;

    struct Reward {
        int cash;
        int gems;
    };
    static Reward RewardOf(int video);  // video 1..5

    void RewardVideo1();
    void RewardVideo2();
    void RewardVideo3();
    void RewardVideo4();
    void RewardVideo5();
    void Video1();
    void Video2();
    void Video3();
    void Video4();
    void Video5();
    void VideoWatched();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void request(int video);
    void grant(int video);
    void setOpen(int button, bool open);
};

}  // namespace game
