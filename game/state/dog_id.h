#pragma once

#include "engine/core/component.h"

namespace game {

// Marks a pet or a selectable character; `instance` is the last one that started.
class DogId : public bl::Component {
  public:
    static bl::Ref<DogId> instance;
    int ID = 0;

    void start() override { instance = this; }
};

}  // namespace game
