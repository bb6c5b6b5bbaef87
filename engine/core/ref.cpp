/*
 * Builds the readable message of the exception thrown when an absent handle is followed.
 */
#include "engine/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace bl {

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as deleter. If it fails, the
    // mangled name is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

MissingReference::MissingReference(const char* typeName)
    : message_("missing reference to a destroyed or unset " + demangle(typeName)) {}

void throwMissingReference(const char* typeName) {
    throw MissingReference(typeName);
}

}  // namespace bl
