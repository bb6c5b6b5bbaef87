#pragma once

namespace bl {

// A runtime part that takes its turn in the frame (physics, navigation). Systems run in the
// order they were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // After the scripts' fixedUpdate, once per fixed step of `dt` game seconds.
    virtual void fixedStep(float /*dt*/) {}
    // After the scripts' update, before delayed calls and routines.
    virtual void afterUpdate() {}
    // Before a scene's objects are destroyed.
    virtual void sceneUnloading(int /*scene*/) {}
};

}  // namespace bl
