#include "engine/render/animator.h"

namespace bl {

// Keeps named parameters in maps where a name never set reads as false or zero, and a trigger is
// set only while its entry exists, so consuming it erases the entry.
bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(std::string(name));
    if (it == triggers_.end()) return false;
    triggers_.erase(it);
    return true;
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}

float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it != floats_.end() ? it->second : 0.0f;
}

int Animator::getInteger(std::string_view name) const {
    auto it = ints_.find(std::string(name));
    return it != ints_.end() ? it->second : 0;
}

}  // namespace bl
