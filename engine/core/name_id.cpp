/*
 * Numbers distinct names from zero in order of first use, with one shared table that never drops
 * an entry.
 */
#include "engine/core/name_id.h"

#include <deque>
#include <unordered_map>

namespace bl {

namespace {

struct NameTable {
    std::unordered_map<std::string_view, NameId> ids;
    std::deque<std::string> texts;  // stable addresses for the map's keys
};

NameTable& table() {
    static NameTable t;
    return t;
}

}  // namespace

NameId internName(std::string_view name) {
    NameTable& t = table();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    t.texts.emplace_back(name);
    NameId id = static_cast<NameId>(t.texts.size() - 1);
    // The key views the deque's own copy, because the caller's text may be gone by the next
    // lookup.
    t.ids.emplace(t.texts.back(), id);
    return id;
}

const std::string& nameText(NameId id) {
    NameTable& t = table();
    static const std::string unknown = "?";
    return id < t.texts.size() ? t.texts[id] : unknown;
}

}  // namespace bl
