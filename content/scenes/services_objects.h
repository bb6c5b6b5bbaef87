#pragma once

namespace bl {
class World;
}

namespace content {

// The objects that serve the whole run, built by the start-up scene and kept across scenes:
// the ad facade with its loading and no-internet panels, the remote configuration, the
// analytics utility, the ad-free timer with its countdown badge, the connectivity check with
// its blocking panel, and the attribution start-up.
void buildServiceObjects(bl::World& world);

}  // namespace content
