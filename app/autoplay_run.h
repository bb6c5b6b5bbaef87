#pragma once

#include "app/options.h"

namespace bl::app {

// `--autoplay`: the bot plays each asked mission in a headless session of its own, from roaming
// in the city to the reward, once per seed; prints a line per mission, writes the JSON report
// when asked, and returns 0 when every asked mission the build has was won, else 1 (2 when the
// report cannot be written or a session cannot start).
int runAutoplay(const Options& options);

}  // namespace bl::app
