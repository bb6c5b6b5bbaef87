#pragma once

#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/rect_transform.h"
#include "packages/ads/ad_types.h"

namespace bl::ads {

// A banner or medium rectangle at a corner of the screen. It shows once loaded unless hidden;
// hiding and showing keep the loaded ad. Every event is raised on the main thread.
class BannerView {
  public:
    virtual ~BannerView() = default;

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    Signal<> loaded;
    Signal<const AdError&> loadFailed;
    Signal<> impression;
    Signal<> clicked;
    Signal<const AdValue&> paid;

    // Sends a fresh request for the unit.
    virtual void loadAd() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setPosition(AdPosition position) { position_ = position; }
    virtual void destroy() = 0;
    // Loaded and not hidden: on the screen.
    virtual bool onScreen() const = 0;
    // Where it covers the screen, in pixels, while on the screen (the game keeps its own
    // buttons and counters clear of it); nothing when it is not.
    virtual std::optional<Rect> frame() const = 0;

  protected:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : unitId_(std::move(unitId)), size_(size), position_(position) {}

  private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
};

}  // namespace bl::ads
