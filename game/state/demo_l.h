#pragma once

#include "engine/core/component.h"

namespace game {

// Shows its object when it starts.
class demoL : public bl::Component {
  public:
    bl::Ref<bl::GameObject> DemoObj;

    void start() override {
        if (DemoObj) DemoObj->setActive(true);
    }
};

}  // namespace game
