/*
 * Stores named surface values in one map, where a name holds one kind of value at a time: a float,
 * a colour, or a texture with its offset. Reads never insert; a missing name, or one holding
 * another kind, gives the fallback or an empty value. The setters for the two halves of a texture
 * slot each read the other half back first.
 */
#include "engine/render/material.h"

namespace bl {

float Material::getFloat(std::string_view name, float fallback) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

// Replaces whatever the name held, even another kind of value: a float set over a texture drops
// the texture and its offset.
void Material::setFloat(std::string_view name, float value) {
    properties_.insert_or_assign(std::string(name), Property(value));
    ++version_;
}

Color Material::getColor(std::string_view name, Color fallback) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return fallback;
    if (auto* c = std::get_if<Color>(&it->second)) return *c;
    return fallback;
}

void Material::setColor(std::string_view name, Color value) {
    properties_.insert_or_assign(std::string(name), Property(value));
    ++version_;
}

std::string Material::getTexture(std::string_view name) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return "";
    if (auto* t = std::get_if<TextureSlot>(&it->second)) return t->texture;
    return "";
}

void Material::setTexture(std::string_view name, std::string texture) {
    // Read before the slot is replaced, so a new texture keeps the current scroll offset.
    Vector2 offset = getTextureOffset(name);
    properties_.insert_or_assign(std::string(name),
                                 Property(TextureSlot{std::move(texture), offset}));
    ++version_;
}

Vector2 Material::getTextureOffset(std::string_view name) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return {};
    if (auto* t = std::get_if<TextureSlot>(&it->second)) return t->offset;
    return {};
}

void Material::setTextureOffset(std::string_view name, Vector2 offset) {
    std::string texture = getTexture(name);
    properties_.insert_or_assign(std::string(name),
                                 Property(TextureSlot{std::move(texture), offset}));
    ++version_;
}

void Material::disableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    // Disabling a keyword that is not set leaves the version alone, so cached results stay valid.
    if (it != keywords_.end()) {
        keywords_.erase(it);
        ++version_;
    }
}

}  // namespace bl
