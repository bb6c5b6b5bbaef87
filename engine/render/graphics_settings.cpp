/*
 * Builds the settings for a named level and narrows them to what a frame's memory budget and
 * camera allow.
 */
#include "engine/render/graphics_settings.h"

#include <algorithm>

namespace bl {

GraphicsSettings GraphicsSettings::limitedBy(bool sunShadows, float farClip) const {
    GraphicsSettings s = *this;
    // Narrowed before the shadow distance is capped by it: at 250 m of draw distance, a far clip
    // of 1000 becomes 250. The result holds a real distance even when the level had 0.
    farClip = seenTo(farClip);
    s.drawDistance = farClip;
    s.shadows = shadows && sunShadows && shadowMapSize > 0 && farClip > 0;
    if (s.shadows) {
        s.shadowDistance = std::min(shadowDistance, farClip);
    } else {
        // Cleared together, so that no setting still asks for shadow work once shadows are off.
        s.softShadows = false;
        s.shadowsOnScenery = false;
        s.shadowMapSize = 0;
        s.shadowDistance = 0;
    }
    return s;
}

float GraphicsSettings::seenTo(float farClip) const {
    return drawDistance > 0 ? std::min(drawDistance, farClip) : farClip;
}

std::optional<GraphicsSettings> GraphicsSettings::forLevel(std::string_view level) {
    // Starts from the struct's defaults, so a level lists only what it sets. High leaves
    // shadowsOnScenery at its default of true, and Medium and High keep a drawDistance of 0, the
    // camera's own far clip.
    GraphicsSettings s;
    if (level == "Low") {
        s.shadows = false;
        s.shadowMapSize = 0;
        s.softShadows = false;
        s.shadowDistance = 0;
        s.shadowsOnScenery = false;
        s.particleDensity = 0.5f;
        s.vertexLit = true;
        s.coarseModels = true;
        s.drawDistance = 250;
    } else if (level == "Medium") {
        s.shadows = true;
        s.shadowMapSize = 1024;
        s.softShadows = false;
        s.shadowDistance = 45;
        s.shadowsOnScenery = false;
        s.particleDensity = 0.75f;
    } else if (level == "High") {
        s.shadows = true;
        // Twice Medium's reach over the same map, with filtered edges: a 2048-texel map cost a
        // software renderer a third of the frame more.
        s.shadowMapSize = 1024;
        s.softShadows = true;
        s.shadowDistance = 90;
        s.particleDensity = 1;
    } else {
        return std::nullopt;
    }
    return s;
}

}  // namespace bl
