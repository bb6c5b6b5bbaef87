#pragma once

#include "engine/core/component.h"

namespace game {

class RadarSystem;

// Puts its object on a radar when it starts, as the kind of thing it is.
class RadarItem : public bl::Component {
  public:
    enum class Type {
        Rock = 0,
        Building = 1,
        Collactable_Ammo = 2,
        Collactable_Gas = 3,
        Enemy = 4,
        Natural = 5
    };

    Type TargetType = Type::Enemy;
    // The radar it belongs to (the helicopter's or the boats'); absent: the last radar that woke.
    bl::Ref<RadarSystem> radar;

    void start() override;
};

}  // namespace game
