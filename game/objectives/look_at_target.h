#pragma once

#include "engine/core/component.h"

namespace game {

// Faces `Target` every frame (a security camera on its post following whoever looks at it).
class LookAtTarget : public bl::Component {
  public:
    bl::Ref<bl::GameObject> Target;  // may be absent: then it holds still

    void lateUpdate() override;
};

}  // namespace game
