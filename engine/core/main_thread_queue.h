#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace bl {

// Work handed to the main thread from other threads (a finished web request, an SDK's
// callback). Any thread may post; the engine runs what was posted once a frame, after the
// delayed calls, in the order it was posted.
class MainThreadQueue {
  public:
    void post(std::function<void()> fn);
    void run();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace bl
