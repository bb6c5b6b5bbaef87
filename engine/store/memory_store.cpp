/*
 * Keeps the values in an ordered map, which gives keys() its sorted order; SqliteStore uses this
 * class as its cache.
 */
#include "engine/store/memory_store.h"

namespace bl {

std::optional<StoreValue> MemoryStore::read(std::string_view key) const {
    // std::less<> compares a string_view directly, so no temporary string is made.
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::write(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Replaces the whole variant, so a key may change type.
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void MemoryStore::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemoryStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_)
        out.push_back(k);
    return out;
}

}  // namespace bl
