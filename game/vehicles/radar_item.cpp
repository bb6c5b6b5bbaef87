/*
 * Registers its object with its own radar, else the shared one, if any.
 */
#include "game/vehicles/radar_item.h"

#include "game/vehicles/radar_system.h"

namespace game {

void RadarItem::start() {
    RadarSystem* system = radar ? radar.get() : RadarSystem::Instance.get();
    if (system) system->AddTarget(*this);
}

}  // namespace game
