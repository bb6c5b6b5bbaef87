#pragma once

#include "engine/core/world.h"

// The services that serve the whole run keep their first instance: a copy brought by a later
// scene removes its object when it wakes. True when `self` is (now) the instance, whose object
// then survives every scene change.
template <class T>
bool KeepFirstInstance(T*& instance, T& self) {
    if (instance && instance != &self) {
        self.gameObject().world().destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.gameObject().world().dontDestroyOnLoad(self.gameObject());
    return true;
}

// Clears the instance when `self` is it (its object is being destroyed).
template <class T>
void ReleaseInstance(T*& instance, const T& self) {
    if (instance == &self) instance = nullptr;
}
