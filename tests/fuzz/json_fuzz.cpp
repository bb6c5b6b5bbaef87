// The JSON parser: any text parses or is refused with a reason, and what parses writes out
// (compact and indented) to text that parses back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "packages/network/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using bl::net::Json;
    std::string error;
    Json value = Json::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!error.empty()) return 0;
    for (const std::string& text : {value.dump(), value.pretty()}) {
        std::string again;
        Json back = Json::parse(text, &again);
        if (!again.empty() || !(back == value)) std::abort();
    }
    return 0;
}
