/*
 * Queued answers are used up first in, first out, and once a queue is empty the settings decide.
 */
#include "packages/ads/ad_answers.h"

namespace bl::ads {

bool AdAnswers::queue(std::string_view answer) {
    if (answer == "fill" || answer == "nofill") {
        loads_.push_back(answer == "fill");
    } else if (answer == "earn" || answer == "close-early") {
        // The flag means closing early, so "earn" queues false.
        shows_.push_back(answer == "close-early");
    } else {
        return false;
    }
    return true;
}

bool AdAnswers::nextLoadFills(AdFormat format) {
    if (isFullScreen(format) && !loads_.empty()) {
        bool fills = loads_.front();
        loads_.pop_front();
        return fills;
    }
    double share = settings.fillOf(format);
    // Shares of 1 or 0 answer without a draw and so don't advance the random sequence; 0.9 fills
    // when the draw is below 0.9.
    if (share >= 1) return true;
    if (share <= 0) return false;
    return random_.value() < share;
}

bool AdAnswers::nextShowClosesEarly() {
    if (!shows_.empty()) {
        bool early = shows_.front();
        shows_.pop_front();
        return early;
    }
    return settings.closeEarly;
}

}  // namespace bl::ads
