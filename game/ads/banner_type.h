#pragma once

namespace game {

// The size of an ad-network banner: Simple is the standard 320 x 50; FullWidth and Native both
// span the screen's width.
enum class BannerType { Simple = 0, FullWidth = 1, Native = 2 };

}  // namespace game
