/*
 * Typed reads and the bulk delete, built on the backend's read(), keys() and erase().
 */
#include "engine/store/key_value_store.h"

namespace bl {

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    auto v = read(key);
    if (v) {
        // Types are not converted: a saved float 3.0 read by getInt() gives the fallback.
        if (auto* i = std::get_if<std::int32_t>(&*v)) return *i;
    }
    return fallback;
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    auto v = read(key);
    if (v) {
        if (auto* f = std::get_if<float>(&*v)) return *f;
    }
    return fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    auto v = read(key);
    if (v) {
        if (auto* s = std::get_if<std::string>(&*v)) return *s;
    }
    return std::string(fallback);
}

void KeyValueStore::deleteAll() {
    // keys() returns its own vector, so erasing does not disturb the loop.
    for (const auto& k : keys())
        erase(k);
}

}  // namespace bl
