#pragma once

#include <memory>
#include <string>

namespace bl {

// A sound by name and length. The platform's mixer makes the samples (the game ships no
// sound files: its sound bank synthesises each clip from its name).
struct AudioClip {
    std::string name;
    float length = 1;  // seconds at pitch 1
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef makeClip(std::string name, float length) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

}  // namespace bl
