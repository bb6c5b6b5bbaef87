#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "packages/ads/ad_types.h"

namespace bl {
class World;
}  // namespace bl

namespace bl::ads {

// A test banner on the screen: a light rectangle of the banner's size at its corner, labelled
// "TEST AD" with the format and source. Survives scene changes.
class TestBannerRect {
  public:
    // `caption` names the format and the source ("banner 320x50 \u00b7 ad network").
    TestBannerRect(std::string caption, AdSize size) : caption_(std::move(caption)), size_(size) {}

    // Puts it on the screen at `anchor` ({0, 0} top left, {1, 1} bottom right), or moves it.
    void place(World& world, Vector2 anchor);
    void remove();
    bool shown() const { return static_cast<bool>(root_); }
    // Where it covers the screen, in pixels; nothing when it is not on the screen.
    std::optional<Rect> frame() const;

  private:
    std::string caption_;
    AdSize size_;
    Ref<GameObject> root_;
    Ref<GameObject> rect_;
};

}  // namespace bl::ads
