#include "app/platform_services.h"

#include "app/game_session.h"

namespace bl::app {

void installPlatformServices(GameSession&) {}

}  // namespace bl::app
