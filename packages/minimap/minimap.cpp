#include "packages/minimap/minimap.h"

#include "engine/render/camera.h"

namespace bl::minimap {

void Minimap::showCamera(Camera* camera) {
    if (Camera* old = shown_.get(); old && old != camera) old->setEnabled(false);
    shown_ = camera;
    if (camera) camera->setEnabled(true);
}

}  // namespace bl::minimap
