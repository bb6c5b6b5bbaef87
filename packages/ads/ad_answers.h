#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "engine/random/random.h"
#include "packages/ads/ad_settings.h"

namespace bl::ads {

// Decides how the ad stand-ins answer: whether a load fills, how long it takes, whether the
// player sits through a rewarded ad. By default each load draws against the format's fill
// rate (seeded, so a run repeats); answers queued by scripted play or a test come first.
class AdAnswers {
  public:
    explicit AdAnswers(AdSettings settings = {}, std::uint64_t seed = 1)
        : settings(settings), random_(seed) {}

    AdSettings settings;

    // Queues the next answer: "fill" or "nofill" for the next full-screen load, "earn" or
    // "close-early" for the next rewarded show. False (and nothing queued) for any other text.
    bool queue(std::string_view answer);
    // Whether the next load of `format` fills. Queued answers serve full-screen formats only,
    // so a banner refresh never takes an answer meant for a video.
    bool nextLoadFills(AdFormat format);
    // Whether the player closes the next rewarded ad before its reward point.
    bool nextShowClosesEarly();

    Random& random() { return random_; }

  private:
    std::deque<bool> loads_;
    std::deque<bool> shows_;
    Random random_;
};

}  // namespace bl::ads
