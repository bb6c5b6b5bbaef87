/*
 * Turns hard knocks into a dent level from 0 to 1 and shows it by flattening the body model. hit()
 * only raises a target; update() moves the level towards it a little each frame, so a dent grows
 * over time. A repair request wins over denting: it drops the target to 0 and runs the level back
 * down.
 */
#include "packages/carphysics/car_damage.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"

namespace bl::carphysics {

void CarDamage::start() {
    if (GameObject* m = bodyModel.get()) {
        modelScale_ = m->transform().localScale();
        haveModelScale_ = true;
    }
}

void CarDamage::hit(Vector3 localPoint, float impact) {
    if (impact < impactThreshold) return;
    // With the default settings a 15 m/s impact adds (15 - 5) * 0.02 = 0.2. It builds on the
    // larger of target and current level, so knocks that land while a dent is still growing add
    // up.
    target_ =
        mathf::clamp01(std::max(target_, deformation_) + (impact - impactThreshold) * strength);
    dents_.push_back(localPoint);
    if (dents_.size() > 16) dents_.erase(dents_.begin());
    deformingNow = true;
    deformed = false;
    repaired = false;
}

void CarDamage::update() {
    const float dt = engine().time().deltaTime();
    if (repairNow) {
        deformingNow = false;
        target_ = 0;
        deformation_ = mathf::moveTowards(deformation_, 0, repairSpeed * dt);
        if (deformation_ <= 0) {
            dents_.clear();
            repairNow = false;
            repaired = true;
            deformed = false;
        }
        showDeformation();
        return;
    }
    if (deformingNow) {
        // A request from outside (a spike strip) with no knock of its own dents a little.
        if (target_ <= deformation_) target_ = mathf::clamp01(deformation_ + 0.1f);
        deformation_ = mathf::moveTowards(deformation_, target_, deformSpeed * dt);
        if (deformation_ >= target_) {
            deformingNow = false;
            deformed = true;
            repaired = false;
        }
        showDeformation();
    }
}

void CarDamage::showDeformation() {
    GameObject* m = bodyModel.get();
    if (!m || !haveModelScale_) return;
    // A full dent leaves 92% of the height. Scaling from the stored modelScale_ keeps the squash
    // from compounding frame after frame.
    const float squash = 1.0f - 0.08f * deformation_;
    m->transform().setLocalScale({modelScale_.x, modelScale_.y * squash, modelScale_.z});
}

}  // namespace bl::carphysics
