#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bl {
class Engine;
}

namespace bl::analytics {

// An operation of the cloud service that ends later, on any thread. Continuations run on the
// engine's main thread once it has ended.
class Task : public std::enable_shared_from_this<Task> {
  public:
    enum class Status { Running, Completed, Faulted, Canceled };

    explicit Task(Engine& engine) : engine_(&engine) {}
    static std::shared_ptr<Task> make(Engine& engine) { return std::make_shared<Task>(engine); }

    // Thread-safe reads.
    Status status() const;
    // Ended in any way (completed, faulted or cancelled).
    bool isDone() const { return status() != Status::Running; }
    bool isFaulted() const { return status() == Status::Faulted; }
    bool isCanceled() const { return status() == Status::Canceled; }
    std::string error() const;

    // Thread-safe; only the first end counts.
    void complete() { end(Status::Completed, ""); }
    void fail(std::string error) { end(Status::Faulted, std::move(error)); }
    void cancel() { end(Status::Canceled, "cancelled"); }

    // Runs `fn` on the main thread after the task has ended (in a later frame when it already
    // has).
    void continueWithOnMainThread(std::function<void(const Task&)> fn);

  private:
    void end(Status status, std::string error);
    void post(std::function<void(const Task&)> fn);

    Engine* engine_;
    mutable std::mutex mutex_;
    Status status_ = Status::Running;
    std::string error_;
    std::vector<std::function<void(const Task&)>> continuations_;
};

}  // namespace bl::analytics
