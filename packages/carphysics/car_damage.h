#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace bl::carphysics {

// Dents in a car's body from hard knocks, and their repair. The four flags are both state and
// requests: set deformingNow to dent the car a little more, repairNow to straighten it; the
// component clears them when done and sets deformed or repaired.
class CarDamage : public Component {
  public:
    bool deformingNow = false;
    bool deformed = false;
    bool repairNow = false;
    bool repaired = false;

    float impactThreshold = 5;  // m/s of impact below which nothing dents
    float strength = 0.02f;     // dent per m/s of impact above the threshold
    float deformSpeed = 2;      // dent per second while deforming
    float repairSpeed = 1;      // per second while repairing
    // The drawn body, squashed a little as it dents (optional).
    Ref<GameObject> bodyModel;

    // 0 (as new) .. 1 (wrecked).
    float deformation() const { return deformation_; }
    // Dents at local points (the car's own units), newest last; cleared by a repair.
    const std::vector<Vector3>& dents() const { return dents_; }

    // A knock at a local point with the impact speed (m/s).
    void hit(Vector3 localPoint, float impact);

    void start() override;
    void update() override;

  private:
    void showDeformation();
    float deformation_ = 0;
    float target_ = 0;
    std::vector<Vector3> dents_;
    Vector3 modelScale_ = Vector3::one();
    bool haveModelScale_ = false;
};

}  // namespace bl::carphysics
