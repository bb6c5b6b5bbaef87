#pragma once

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

// The services that serve the whole run keep their first instance: a copy brought by a later
// scene removes its object when it wakes. True when `self` is (now) the instance, whose object
// then survives every scene change. The instance is a handle, so it reads as absent once its
// object is gone and the next one to wake takes its place.
template <class T>
bool KeepFirstInstance(bl::Ref<T>& instance, T& self) {
    if (instance && instance != &self) {
        self.gameObject().world().destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.gameObject().world().dontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace game
