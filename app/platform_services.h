#pragma once

namespace bl::app {

class GameSession;

// Installs the platform's services (analytics, remote configuration, ads, network, device
// bridge) for this session, set up from its options, and fills in its hooks.
void installPlatformServices(GameSession& session);

}  // namespace bl::app
