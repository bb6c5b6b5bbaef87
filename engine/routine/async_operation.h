#pragma once

#include "engine/core/signal.h"

namespace bl {

// Work that finishes over several frames (a scene load, a web request). Routines wait for it
// with `co_await waitFor(op)`; others poll `isDone()` or listen to `completed`.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    // 0..1; a scene load holds at 0.9 until its activation is allowed.
    float progress() const { return progress_; }
    // False when the operation ended without doing its work (an unknown scene, a busy loader).
    bool succeeded() const { return succeeded_; }

    // A scene load waits at 0.9 while this is false.
    bool allowSceneActivation = true;

    Signal<> completed;

    void setProgress(float p) { progress_ = p; }
    void finish(bool succeeded);

  private:
    bool done_ = false;
    bool succeeded_ = false;
    float progress_ = 0;
};

}  // namespace bl
