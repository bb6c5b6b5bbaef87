#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace bl {

// A surface: a base colour and named properties (floats, colours, texture names and texture
// offsets) and feature keywords, read and written by scripts (the car paint, the scrolling
// route arrows) and drawn by the platform's renderer.
class Material {
  public:
    explicit Material(std::string name = "Default", Color color = Color::white())
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    bool hasProperty(std::string_view name) const { return properties_.count(name) > 0; }
    float getFloat(std::string_view name, float fallback = 0) const;
    void setFloat(std::string_view name, float value);
    Color getColor(std::string_view name, Color fallback = Color::white()) const;
    void setColor(std::string_view name, Color value);
    std::string getTexture(std::string_view name) const;
    void setTexture(std::string_view name, std::string texture);
    Vector2 getTextureOffset(std::string_view name) const;
    void setTextureOffset(std::string_view name, Vector2 offset);

    void enableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const { return keywords_.count(keyword) > 0; }
    const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

    // Bumped on every change, so a renderer can cache what it derived.
    unsigned version() const { return version_; }

  private:
    struct TextureSlot {
        std::string texture;
        Vector2 offset;
    };
    using Property = std::variant<float, Color, TextureSlot>;

    std::string name_;
    Color color_;
    std::map<std::string, Property, std::less<>> properties_;
    std::set<std::string, std::less<>> keywords_;
    unsigned version_ = 0;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace bl
