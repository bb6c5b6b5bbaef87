#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bl {

// A saved value: a 32-bit integer, a float or a text.
using StoreValue = std::variant<std::int32_t, float, std::string>;

// The saved values of the game: typed values by case-sensitive key. Reads of an absent key, or
// of a key saved with another type, give the caller's default. Every write is durable at once;
// flush only pushes what a backend may still hold.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setInt(std::string_view key, int value) { write(key, StoreValue(std::int32_t(value))); }
    void setFloat(std::string_view key, float value) { write(key, StoreValue(value)); }
    void setString(std::string_view key, std::string_view value) {
        write(key, StoreValue(std::string(value)));
    }
    bool hasKey(std::string_view key) const { return read(key).has_value(); }
    void deleteKey(std::string_view key) { erase(key); }
    void deleteAll();

    virtual std::optional<StoreValue> read(std::string_view key) const = 0;
    virtual void write(std::string_view key, StoreValue value) = 0;
    virtual void erase(std::string_view key) = 0;
    virtual void flush() = 0;
    // Every key, sorted.
    virtual std::vector<std::string> keys() const = 0;
};

}  // namespace bl
