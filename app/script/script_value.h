#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bl::app {

// Reading and writing the numbers in script and recording lines. Decimals are written so they
// read back to the same bits.
class ScriptValue {
  public:
    static std::optional<std::int64_t> integer(std::string_view text);
    static std::optional<std::uint64_t> unsignedInteger(std::string_view text);
    // A finite decimal ("0.5", "-3", "1e-3").
    static std::optional<double> number(std::string_view text);

    static std::string write(float value);
    static std::string write(double value);
};

}  // namespace bl::app
