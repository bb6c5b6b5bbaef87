/*
 * Changes the level name and its settings together, and only after the lookup succeeds, so a
 * refused name changes neither.
 */
#include "engine/render/quality_settings.h"

#include "engine/log/log.h"

namespace bl {

bool QualitySettings::setLevel(std::string_view name) {
    auto settings = GraphicsSettings::forLevel(name);
    if (!settings) {
        logWarning("unknown graphics level '", name, "'; drawing stays at ", levelName_);
        return false;
    }
    levelName_ = name;
    settings_ = *settings;
    return true;
}

}  // namespace bl
