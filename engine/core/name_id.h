#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bl {

// A short name (of a delayed call, an axis) turned into a small number once, so the per-frame
// paths compare integers instead of strings.
using NameId = std::uint32_t;

NameId internName(std::string_view name);
const std::string& nameText(NameId id);

}  // namespace bl
