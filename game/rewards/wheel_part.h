#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game {

// One prize segment of the wheel: shows its amount, keeps its label on the turning disc, and
// reports itself to the wheel when the pointer reaches it.
class WheelPart : public bl::Component {
  public:
    bl::Ref<bl::Text> valueText;
    int myIndex = 0;
    float labelRadius = 150;  // canvas units from the disc's centre

    // The pointer has reached this segment.
    void PointerEntered();

    void start() override;
    void lateUpdate() override;
};

}  // namespace game
