#pragma once

#include <string>
#include <utility>

namespace bl::app {

// How a scripted command went: done, or failed with what was found instead.
struct Outcome {
    std::string found;  // empty when the command did what it says

    bool ok() const { return found.empty(); }
    static Outcome done() { return {}; }
    static Outcome fail(std::string found) {
        return {found.empty() ? std::string("failed") : std::move(found)};
    }
};

}  // namespace bl::app
