#pragma once

#include <exception>

#include "engine/core/component.h"
#include "engine/log/log.h"

namespace bl {

// Runs one script callback. A script that throws (a followed missing reference, a bad cast)
// is logged with its type, callback and object, and the frame goes on with the next script.
template <class F>
void guardedCall(const Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logError(c.typeName(), ".", what, " on '", c.gameObject().name(), "' failed: ", e.what());
    }
}

}  // namespace bl
