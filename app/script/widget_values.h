#pragma once

#include <string>
#include <variant>
#include <vector>

namespace bl {
class Component;
}

namespace bl::app {

// One value a widget shows or holds ("text", "fill", "value", "on", ...).
struct WidgetField {
    const char* name;
    std::variant<bool, int, float, std::string> value;
};

// The values of the engine's widget components, listed one way for object dumps, state hashes
// and expectations.
class WidgetValues {
  public:
    // Empty for a component that is not a widget.
    static std::vector<WidgetField> of(const Component& component);
    // `field` as a dump shows it: texts quoted, decimals short.
    static std::string describe(const WidgetField& field);
};

}  // namespace bl::app
