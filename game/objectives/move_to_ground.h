#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

// Sets a prop down on whatever lies below it (or along `Direction`): the scene places crates,
// barrels and signs roughly, and this puts them on the quay or the kerb as built.
class MoveToGround : public bl::Component {
  public:
    bl::Vector3 Direction{0, -1, 0};  // local; turned into the world by the object's rotation
    bl::Vector3 Ofset;                // world metres added to the hit point
    // Sets itself down as it starts, once the level it stands in is there to be found (while a
    // scene is built its colliders are not yet in the world).
    bool setDownOnStart = false;

    // When the object is active: rises 1 m, casts a ray along Direction past its own colliders
    // and every trigger volume, logs "Did hit " and the distance, and moves to the hit + Ofset.
    // Returns whether it moved.
    bool SetPositionToGroundIfActive();

    void start() override;
};

}  // namespace game
