#include "packages/motorbike/bike_follow_camera.h"

namespace bl::motorbike {

void BikeFollowCamera::lateUpdate() {
    if (!target) return;
    const Transform& t = target->transform();
    const Quaternion heading = Quaternion::euler(0, t.eulerAngles().y, 0);
    transform().setPosition(t.position() - heading * Vector3::forward() * distance +
                            Vector3{0, height, 0});
    const Vector3 look = rider ? rider->transform().position() : t.position() + Vector3{0, 1, 0};
    transform().lookAt(look);
}

}  // namespace bl::motorbike
