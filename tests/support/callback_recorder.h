#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace bl::test {

// Writes "<tag>.<callback>" to a shared journal on every engine callback, so a test can assert
// the order in which they arrived.
class CallbackRecorder : public Component {
  public:
    // Given at construction: an active object wakes the component inside addComponent.
    CallbackRecorder(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
    std::vector<std::string>* journal;
    std::string tag;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

    void note(const std::string& what) {
        if (journal) journal->push_back(tag + "." + what);
    }
};

}  // namespace bl::test
