/*
 * Gives a renderer its own material on first request, a default one when none was shared.
 */
#include "engine/render/mesh_renderer.h"

namespace bl {

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        material_ = std::make_shared<Material>(material_ ? *material_ : Material{});
        ownMaterial_ = true;
    }
    return *material_;
}

}  // namespace bl
