#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bl::net {

// A JSON value: the format of the settings files, the remote configuration and the analytics
// logs. Objects keep their members in the order they were written.
class Json {
  public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    Json(int n) : value_(static_cast<double>(n)) {}
    Json(std::int64_t n) : value_(static_cast<double>(n)) {}
    Json(double n) : value_(n) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}

    static Json object(std::initializer_list<Member> members = {}) { return Json(Object(members)); }
    static Json array(std::initializer_list<Json> items = {}) { return Json(Array(items)); }

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    // The value, or `fallback` when it is of another kind.
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    std::string asString(std::string_view fallback = "") const;
    const Array& items() const;
    const Object& members() const;

    // The member of an object, or null when absent or when this is no object.
    const Json& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    // Sets (or adds at the end) a member; turns a non-object into an empty object first.
    Json& set(std::string_view key, Json value);
    // Appends to an array; turns a non-array into an empty array first.
    Json& push(Json value);

    // Compact text, one line (control characters escaped).
    std::string dump() const;
    // Indented text for files people edit.
    std::string pretty() const;

    // Parses a whole document. On failure returns null and sets `error` (with the line).
    static Json parse(std::string_view text, std::string* error = nullptr);

    bool operator==(const Json&) const = default;

  private:
    void write(std::string& out, int indent, int depth) const;
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

}  // namespace bl::net
