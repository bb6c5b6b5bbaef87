#include "packages/character/third_person_camera.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"

namespace bl::character {

void ThirdPersonCamera::lateUpdate() {
    if (!target) return;
    Input& in = engine().input();
    if (in.getMouseButton(1)) {
        yaw_ += in.getAxis("Mouse X") * 3;
        pitch_ = mathf::clamp(pitch_ - in.getAxis("Mouse Y") * 2, -10, 60);
    }
    const Quaternion orbit = Quaternion::euler(pitch_, yaw_, 0);
    const Vector3 focus = target->transform().position() + Vector3{0, height * 0.5f, 0};
    transform().setPosition(focus - orbit * Vector3::forward() * distance +
                            Vector3{0, height * 0.5f, 0});
    transform().lookAt(focus);
}

}  // namespace bl::character
