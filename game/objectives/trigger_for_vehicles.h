#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

// An area that wakes its parked vehicles when the player comes near: the walking officer, or
// a car being driven, entering it shows them; the last such leaving hides them again, except
// the one the player has started driving.
class TriggerForVehicles : public bl::Component {
  public:
    std::vector<bl::Ref<bl::GameObject>> Vehicles;

    bool Onetime() const { return Onetime_; }  // the area is awake
    // The walking officer ("Character", or the controller's officer), or a car with its
    // package controller switched on; never a sensing volume.
    static bool counts(const bl::Collider& other);

    void onTriggerEnter(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;

  private:
    bool Onetime_ = false;
};

}  // namespace game
