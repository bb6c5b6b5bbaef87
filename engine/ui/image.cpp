/*
 * Stores the fill amount cut to its range: 1.5 becomes 1.
 */
#include "engine/ui/image.h"

#include "engine/math/mathf.h"

namespace bl {

void Image::setFillAmount(float amount) {
    fillAmount_ = mathf::clamp01(amount);
}

}  // namespace bl
