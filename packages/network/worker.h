#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace bl::net {

// One background thread that runs jobs in the order they were posted: web requests, file
// writes, anything that must stay off the frame loop. Jobs report back to the game through
// Engine::runOnMainThread. Destroying the worker runs what is queued and joins the thread.
class Worker {
  public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Thread-safe.
    void post(std::function<void()> job);
    // Blocks until every job posted so far has run.
    void drain();
    // True on the worker's own thread (jobs may check where they run).
    bool onWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace bl::net
